# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for fillforge-cli: its verbs and their options, sizes with their units and
# "free", attribute letters, and the files and folders a verb takes.

# The completions of an attribute text: what is typed followed by each letter not used yet.
_fillforge_cli_attributes() {
    local typed=$1 letter
    local upper=${typed^^}
    [[ $upper == *[!ARHS]* ]] && return
    [[ -n $typed ]] && COMPREPLY+=("$typed")
    for letter in A R H S; do
        [[ $upper == *$letter* ]] || COMPREPLY+=("$typed$letter")
    done
}

# The completions of a size: "free", or the typed number followed by each unit.
_fillforge_cli_size() {
    local typed=$1 number=${1%%[!0-9]*}
    if [[ -n $number ]]; then
        local unit
        for unit in B K KiB KB M MiB MB G GiB GB; do
            [[ ${number}${unit,,} == "${typed,,}"* ]] && COMPREPLY+=("$number$unit")
        done
    else
        COMPREPLY=($(compgen -W free -- "$typed"))
    fi
}

_fillforge_cli() {
    local cur prev words cword split
    _init_completion -s || return

    local verb="" i ended=""
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --) [[ -n $verb ]] && ended=1 ;;
            create | batch | info | drives) [[ -z $verb ]] && verb=${words[i]} ;;
        esac
    done

    if [[ -z $ended ]]; then
        case $verb:$prev in
            create:-s | create:--size)
                _fillforge_cli_size "$cur"
                return
                ;;
            create:-a | create:--attributes)
                compopt -o nospace
                _fillforge_cli_attributes "$cur"
                return
                ;;
            create:-f | create:--fill | batch:-f | batch:--fill)
                return
                ;;
        esac
        $split && return
    fi

    local common="-v --verbose -h --help --version"
    local options
    case $verb in
        "") options="$common" ;;
        create) options="-s --size -f --fill -a --attributes -n --no-overwrite -q --quiet -p --progress $common --" ;;
        batch) options="-f --fill -n --no-overwrite -q --quiet -p --progress $common --" ;;
        info | drives) options="-j --json $common" ;;
    esac
    if [[ -z $ended && $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $verb in
        "") COMPREPLY=($(compgen -W "create batch info drives" -- "$cur")) ;;
        create | info) _filedir ;;
        batch) _filedir ini ;;
    esac
} &&
    complete -F _fillforge_cli fillforge-cli
