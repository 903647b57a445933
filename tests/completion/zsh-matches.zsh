# zsh -f zsh-matches.zsh DIR LINE...: the matches zsh's completion offers at the end of each
# LINE, with the _morwick-cli of DIR in fpath, as lines "N<tab>match" for the Nth LINE. One
# interactive zsh in a pseudo-terminal gets each line and a Tab; compadd is wrapped to print
# what each call adds.
zmodload zsh/zpty
out='' line='' n=0
zpty z zsh -f -i
zpty -w z "fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D"
zpty -w z "zstyle ':completion:*' list-grouped false; zstyle ':completion:*' insert-tab false"
zpty -w z "PROMPT= ; RPROMPT= ; unset zle_bracketed_paste"
# The markers are written in pieces, so that the shell's echo of a line holds none.
zpty -w z 'compadd () { local -a hits; builtin compadd -O hits "$@"; (( $#hits )) && print -rl -- "<""m>"${^hits}"<""/m>"; builtin compadd "$@" }'
zpty -w z 'print -r -- "<""ready>"'
zpty -r z line '*<ready>*' >/dev/null
for line in "${@[2,-1]}"; do
    n=$((n + 1))
    out=''
    zpty -w z "$line"$'\t'
    zpty -w z $'\C-u''print -r -- "<""done>"'
    while zpty -r z line; do
        out+=$line
        [[ $out == *'<done>'* ]] && break
    done
    for line in ${(f)"$(print -r -- $out | grep -ao '<m>[^<]*</m>')"}; do
        line=${line#<m>}
        print -r -- "$n"$'\t'"${line%</m>}"
    done
done
zpty -d z
