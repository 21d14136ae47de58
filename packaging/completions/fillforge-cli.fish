# SPDX-License-Identifier: GPL-3.0-or-later
# Fish completion for fillforge-cli: its verbs and their options, sizes with their units and
# "free", attribute letters, and the files and folders a verb takes.

# A size: "free", or the typed number followed by each unit.
function __fillforge_cli_sizes
    set -l typed (commandline -ct | string replace -r -- '^(--size=|-s)' '')
    set -l number (string match -r -- '^[0-9]+' $typed)
    if test -n "$number"
        printf '%s\n' $number{B,K,KiB,KB,M,MiB,MB,G,GiB,GB}
    else
        echo free
    end
end

# Attribute letters: what is typed followed by each letter not used yet.
function __fillforge_cli_attributes
    set -l typed (commandline -ct | string replace -r -- '^(--attributes=|-a)' '')
    set -l upper (string upper -- $typed)
    string match -qr -- '[^ARHS]' $upper; and return
    test -n "$typed"; and echo $typed
    for letter in A R H S
        string match -q -- "*$letter*" $upper; or echo $typed$letter
    end
end

set -l verbs create batch info drives
complete -c fillforge-cli -f
complete -c fillforge-cli -n "not __fish_seen_subcommand_from $verbs" -a create -d 'Make one file'
complete -c fillforge-cli -n "not __fish_seen_subcommand_from $verbs" -a batch -d 'Make the file of every checked row of a list'
complete -c fillforge-cli -n "not __fish_seen_subcommand_from $verbs" -a info -d 'Show the Disk Info figures of a drive'
complete -c fillforge-cli -n "not __fish_seen_subcommand_from $verbs" -a drives -d 'List the drives Disk Info lists'
complete -c fillforge-cli -s v -l verbose -d 'Say on stderr what was chosen and what fell back'
complete -c fillforge-cli -s h -l help -d 'Show the help'
complete -c fillforge-cli -l version -d 'Show the version'

complete -c fillforge-cli -n '__fish_seen_subcommand_from create info' -F
complete -c fillforge-cli -n '__fish_seen_subcommand_from batch' -k -a '(__fish_complete_suffix .ini)'
complete -c fillforge-cli -n '__fish_seen_subcommand_from create' -s s -l size -x -a '(__fillforge_cli_sizes)' -d 'Size with a unit, or free'
complete -c fillforge-cli -n '__fish_seen_subcommand_from create' -s a -l attributes -x -a '(__fillforge_cli_attributes)' -d 'Attribute letters A R H S'
complete -c fillforge-cli -n '__fish_seen_subcommand_from create batch' -s f -l fill -x -d 'The fill character'
complete -c fillforge-cli -n '__fish_seen_subcommand_from create batch' -s n -l no-overwrite -d 'Leave existing files alone'
complete -c fillforge-cli -n '__fish_seen_subcommand_from create batch' -s q -l quiet -d 'No progress line and no summary'
complete -c fillforge-cli -n '__fish_seen_subcommand_from create batch' -s p -l progress -d 'Draw the progress line even when stderr is no terminal'
complete -c fillforge-cli -n '__fish_seen_subcommand_from info drives' -s j -l json -d 'The figures as JSON'
