# Velto for fish: Alt+V picks a saved command and puts it on the prompt at the cursor.
# Save as ~/.config/fish/conf.d/velto.fish.
function velto_pick
    set -l picked (velto --print)
    and commandline --insert -- $picked
    commandline --function repaint
end
bind \ev velto_pick
