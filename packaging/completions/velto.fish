# Velto for fish: completes the options, the shells of --shell-init and --completion,
# files for --file and --import-ssh-config, and the saved names for --run (read with
# "velto --list" as you type). Installed by the Debian package; else run once:
#   velto --completion fish > ~/.config/fish/completions/velto.fish

# The saved names, from the command file given on the line if there is one.
function __velto_names
    set -l words (commandline -opc)
    set -l file
    for i in (seq 2 (count $words))
        switch $words[$i]
            case -f --file
                set file --file $words[(math $i + 1)]
            case '--file=*' '-f?*'
                set file $words[$i]
        end
    end
    velto $file --list 2>/dev/null | string split -f1 \t
end

set -l shells bash zsh fish powershell
complete -c velto -f
complete -c velto -s h -l help -d 'Show the help and exit'
complete -c velto -s V -l version -d 'Show the version and exit'
complete -c velto -s f -l file -r -F -d 'Use PATH as the command file'
complete -c velto -l loop -d 'Show the menu again after each command'
complete -c velto -l print -d 'Pick in the menu, print the command line'
complete -c velto -l list -d 'Print each saved command'
complete -c velto -l run -x -a '(__velto_names)' -d 'Run the first command named NAME'
complete -c velto -l set -x -d 'With --run: the value of a parameter, NAME=VALUE'
complete -c velto -l import-ssh-config -r -F -d 'Save every Host alias of an ssh config'
complete -c velto -l add -x -d 'Append a command: NAME COMMAND'
complete -c velto -l type -x -a 'Command SSH Shell' -d 'With --add: the type of the command'
complete -c velto -l shell-init -x -a "$shells" -d 'Print the key binding for SHELL'
complete -c velto -l completion -x -a "$shells" -d 'Print the completion script for SHELL'
