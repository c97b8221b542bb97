# Ctrl-C at random moments of a run, a short sample of what tools/soak does 500
# times: every run ends with 0 or 255, none hangs, the terminal's settings are
# back after each, and the screen shows the display up to where the key
# stopped it, with one ^C.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/reliability_lib.sh"

rl_interrupts_start
for _ in $(seq "${RL_SAMPLE:-24}"); do rl_interrupt_run || break; done
rl_interrupts_summary
zd_finish
