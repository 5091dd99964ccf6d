# Velto for fish: Alt+V picks a saved command and puts it on the prompt at the cursor.
# Add this line to ~/.config/fish/config.fish:  velto --shell-init fish | source
function velto_pick
    set -l picked (velto --print)
    and commandline --insert -- $picked
    commandline --function repaint
end
bind \ev velto_pick
