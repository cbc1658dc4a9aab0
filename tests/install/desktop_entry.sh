# Reading .desktop files, for the install tests (sourced).

# key FILE KEY: the value of KEY in a .desktop file.
key() { sed -n "s/^$2=//p" "$1"; }

# exec_program EXEC: the program an Exec line starts by name (from PATH),
# past an `env NAME=value ...` in front of it.
exec_program() {
  local -a words
  read -ra words <<<"$1"
  local i=0
  [[ "${words[0]}" == env ]] && i=1
  while [[ "${words[i]}" == *=* ]]; do i=$((i + 1)); done
  echo "${words[i]}"
}
