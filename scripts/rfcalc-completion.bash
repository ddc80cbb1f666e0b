# Bash completion for rfcalc: calculators, their commands and options, and
# the values of --format, --lang, --type and --shield. The lists come from rfcalc's
# own --help, so they are always those of the installed version.
_rfcalc() {
  local cur prev rfcalc=${COMP_WORDS[0]}
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}

  if ((COMP_CWORD == 1)); then
    local names
    names=$("$rfcalc" --help 2>/dev/null | sed -n '/^Calculators:/,/^$/s/^  \([a-z]*\) .*/\1/p')
    COMPREPLY=($(compgen -W "$names --lang --help --version" -- "$cur"))
    return
  fi
  local program=${COMP_WORDS[1]} command=
  if ((COMP_CWORD > 2)) && [[ ${COMP_WORDS[2]} != -* ]]; then command=${COMP_WORDS[2]}; fi

  case $prev in
    --format) COMPREPLY=($(compgen -W "text json csv screen nec spice svg s1p s2p" -- "$cur")); return ;;
    --lang) COMPREPLY=($(compgen -W "en sr" -- "$cur")); return ;;
    --batch) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --type) COMPREPLY=($(compgen -W "1 2 3" -- "$cur")); return ;;
    --shield) COMPREPLY=($(compgen -W "round square" -- "$cur")); return ;;
    --sweep) return ;;
    --series) COMPREPLY=($(compgen -W "E6 E12 E24 E48 E96" -- "$cur")); return ;;
    --load) COMPREPLY=($(compgen -f -- "$cur")); return ;;
  esac
  if [[ $prev == --* ]] && [[ $prev != --simulate && $prev != --help && $prev != --pairs ]]; then return; fi

  local help
  help=$("$rfcalc" "$program" $command --help 2>/dev/null)
  if ((COMP_CWORD == 2)) && [[ $cur != -* ]]; then
    local commands
    commands=$(sed -n 's/^Usage: rfcalc [a-z]* \[\{0,1\}\([a-z|]*\).*/\1/p' <<<"$help" | tr '|' ' ')
    COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    return
  fi
  local options
  options=$(grep -o '^  --[a-z0-9_]*' <<<"$help" | sort -u)
  local building=
  if grep -q 'for building the network' <<<"$help"; then
    building="--band --power --series --pairs --tolerance --tol-c --tol-l --trials --seed --load --z0"
  fi
  COMPREPLY=($(compgen -W "$options $building --format --lang --batch --sweep --simulate --help" -- "$cur"))
}
complete -F _rfcalc rfcalc
