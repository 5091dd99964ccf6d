# Velto for bash: completes the options, the shells of --shell-init and --completion,
# files for --file and --import-ssh-config, and the saved names for --run (read with
# "velto --list" as you type). Installed by the Debian package; else add to ~/.bashrc:
#   eval "$(velto --completion bash)"
_velto_names() {
    local word=$1 i file=() name rest
    # The command file given earlier on the line, as --file PATH, --file=PATH or -fPATH.
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        -f | --file)
            if [[ ${COMP_WORDS[i + 1]} == = ]]; then
                file=(--file "${COMP_WORDS[i + 2]}")
            else
                file=(--file "${COMP_WORDS[i + 1]}")
            fi
            ;;
        -f?*) file=("${COMP_WORDS[i]}") ;;
        esac
    done
    [[ ${file[1]} == "~/"* ]] && file[1]=$HOME/${file[1]#"~/"}
    # The word as typed may open a quote or escape its blanks.
    case $word in
    \'*) word=${word#\'} ;;
    \"*) word=${word#\"} ;;
    *) word=${word//\\/} ;;
    esac
    while IFS=$'\t' read -r name rest; do
        [[ $name == "$word"* ]] && COMPREPLY+=("$name")
    done < <(velto "${file[@]}" --list 2>/dev/null)
    # Readline quotes what it inserts, blanks and quotes of a name included.
    compopt -o filenames 2>/dev/null
}

_velto() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local options="-h --help -V --version -f --file --loop --print --list --run
        --set --import-ssh-config --add --type --shell-init --completion"
    COMPREPLY=()
    # --option=value: bash splits the word at "=".
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]} cur=
    elif [[ $prev == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    case $prev in
    -f | --file)
        compopt -o default 2>/dev/null
        return
        ;;
    --import-ssh-config)
        if [[ $cur != -* ]]; then
            compopt -o default 2>/dev/null
            return
        fi
        ;;
    --shell-init | --completion)
        COMPREPLY=($(compgen -W "bash zsh fish powershell" -- "$cur"))
        return
        ;;
    --type)
        COMPREPLY=($(compgen -W "Command SSH Shell" -- "$cur"))
        return
        ;;
    --set | --add)
        return
        ;;
    --run)
        _velto_names "$cur"
        return
        ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
}

complete -F _velto velto
