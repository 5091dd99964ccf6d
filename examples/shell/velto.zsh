# Velto for zsh: Alt+V picks a saved command and puts it on the prompt at the cursor.
# Add this line to ~/.zshrc:  eval "$(velto --shell-init zsh)"
velto-pick() {
  local picked
  picked=$(velto --print) && LBUFFER+=$picked
  zle reset-prompt
}
zle -N velto-pick
bindkey '\ev' velto-pick
