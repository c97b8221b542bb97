/* What a terminal shows after the given bytes: feeds a transcript into
 * libvterm and prints each row (UTF-8, trailing blanks left out), then
 * "cursor COLUMN ROW" counted from 0. The bench checks with it that zerodiag
 * and the baseline leave the same screen.
 *
 *   screen_dump COLUMNS ROWS TRANSCRIPT
 */
#include <stdio.h>
#include <stdlib.h>
#include <vterm.h>

static int putUtf8(char* at, uint32_t c) {
  if (c < 0x80) {
    at[0] = (char)c;
    return 1;
  }
  if (c < 0x800) {
    at[0] = (char)(0xC0 | c >> 6);
    at[1] = (char)(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    at[0] = (char)(0xE0 | c >> 12);
    at[1] = (char)(0x80 | (c >> 6 & 0x3F));
    at[2] = (char)(0x80 | (c & 0x3F));
    return 3;
  }
  at[0] = (char)(0xF0 | c >> 18);
  at[1] = (char)(0x80 | (c >> 12 & 0x3F));
  at[2] = (char)(0x80 | (c >> 6 & 0x3F));
  at[3] = (char)(0x80 | (c & 0x3F));
  return 4;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: screen_dump COLUMNS ROWS TRANSCRIPT\n");
    return 2;
  }
  int columns = atoi(argv[1]);
  int rows = atoi(argv[2]);
  FILE* transcript = fopen(argv[3], "rb");
  if (!transcript || columns <= 0 || rows <= 0) {
    perror(argv[3]);
    return 2;
  }
  VTerm* vt = vterm_new(rows, columns);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  char bytes[4096];
  size_t got;
  while ((got = fread(bytes, 1, sizeof bytes, transcript)) > 0) vterm_input_write(vt, bytes, got);
  fclose(transcript);

  char* line = malloc((size_t)columns * 4 * VTERM_MAX_CHARS_PER_CELL + 1);
  for (int row = 0; row < rows; ++row) {
    int length = 0;
    int kept = 0;
    for (int column = 0; column < columns; ++column) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen, (VTermPos){.row = row, .col = column}, &cell);
      if (cell.chars[0] == 0) {
        line[length++] = ' ';
        continue;
      }
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) {
        length += putUtf8(line + length, cell.chars[i]);
      }
      if (cell.chars[0] != ' ') kept = length;
    }
    line[kept] = '\0';
    puts(line);
  }
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
  printf("cursor %d %d\n", cursor.col, cursor.row);
  free(line);
  vterm_free(vt);
  return 0;
}
