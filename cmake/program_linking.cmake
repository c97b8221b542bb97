# How the program binary is linked; measured in bench/.
