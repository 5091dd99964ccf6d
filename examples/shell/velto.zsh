# Velto for zsh: Alt+V picks a saved command and puts it on the prompt at the cursor.
# Add to ~/.zshrc, or source this file from there.
velto-pick() {
  local picked
  picked=$(velto --print) && LBUFFER+=$picked
  zle reset-prompt
}
zle -N velto-pick
bindkey '\ev' velto-pick
