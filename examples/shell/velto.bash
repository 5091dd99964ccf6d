# Velto for bash: Alt+V picks a saved command and puts it on the prompt at the cursor.
# Add this line to ~/.bashrc:  eval "$(velto --shell-init bash)"
velto_pick() {
  local picked
  picked=$(velto --print) || return
  READLINE_LINE=${READLINE_LINE:0:READLINE_POINT}$picked${READLINE_LINE:READLINE_POINT}
  READLINE_POINT=$((READLINE_POINT + ${#picked}))
}
bind -x '"\ev": velto_pick'
