#include "cli/CompletionScripts.h"

namespace morwick::cli {

namespace {

constexpr std::string_view Heading =
    "morwick-cli. Made by the build from the tool's --help and parser: edit those, not this.\n";

// The text between single quotes in any of the three shells.
std::string singleQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::string joined(const std::vector<std::string>& words, std::string_view separator = " ") {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += separator;
        line += word;
    }
    return line;
}

// How many words follow the option: a count, or "?" for one taken when it is no option.
std::string argumentCount(const CompletedOption& option) {
    if (option.arguments.size() == 1 && option.arguments[0].optional)
        return "?";
    return std::to_string(option.arguments.size());
}

std::string valuesWord(const CompletedArgument& argument) {
    switch (argument.kind) {
    case ArgumentKind::Words:
        return "one-of " + joined(argument.values);
    case ArgumentKind::Paths:
        return "paths";
    case ArgumentKind::Free:
        break;
    }
    return "free";
}

// The walk over the words before the cursor is the same in bash and fish: each option skips the
// words it takes, so the current word is either an option's argument or an option or PATH.
constexpr std::string_view BashBody = R"sh(
_morwick_cli() {
    local words=() cword=0 j w
    # bash splits "--case=lower" at "="; the walk wants it whole.
    for ((j = 0; j <= COMP_CWORD; j++)); do
        w=${COMP_WORDS[j]}
        if ((${#words[@]} > 0)) && [[ ${words[-1]} == --* ]] &&
            [[ $w == = || ${words[-1]} == *= ]] && [[ ${words[-1]} != *=?* ]]; then
            words[-1]+=$w
        else
            words+=("$w")
        fi
    done
    cword=$((${#words[@]} - 1))
    local cur=${words[cword]} option= index=0 count i=1 only_paths=0 prefix=
    COMPREPLY=()
    while ((i < cword)); do
        w=${words[i]}
        ((i++))
        ((only_paths)) && continue
        if [[ $w == -- ]]; then
            only_paths=1
            continue
        fi
        [[ $w == -?* && $w != *=* ]] || continue
        count=$(_morwick_cli_count "$w")
        if [[ $count == '?' ]]; then
            [[ $i -lt $cword && ${words[i]} != -* ]] && ((i++))
            continue
        fi
        if ((cword - i < count)); then
            option=$w
            index=$((cword - i))
            break
        fi
        ((i += count))
    done
    if [[ -z $option && $only_paths == 0 && $cur == --*=* ]]; then
        option=${cur%%=*}
        cur=${cur#*=}
        # With "=" among the word breaks the shell replaces only what follows it.
        [[ $COMP_WORDBREAKS == *=* ]] || prefix=$option=
    fi
    if [[ -n $option ]]; then
        local values
        values=$(_morwick_cli_values "$option" "$index")
        case $values in
        one-of\ *)
            local value
            for value in ${values#one-of }; do
                [[ $value == "$cur"* ]] && COMPREPLY+=("$prefix$value")
            done
            ;;
        paths) _morwick_cli_paths ;;
        esac
        return 0
    fi
    if [[ $only_paths == 0 && $cur == -* ]]; then
        local name
        for name in $_morwick_cli_options; do
            [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
        done
        return 0
    fi
    _morwick_cli_paths
}

_morwick_cli_paths() {
    if declare -F _filedir >/dev/null; then
        _filedir
    else
        compopt -o filenames 2>/dev/null
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

complete -F _morwick_cli morwick-cli
)sh";

constexpr std::string_view FishWalk = R"sh(
# Prints the option and the index of its argument that the current word is; fails when the
# current word is an option or a PATH.
function __morwick_cli_argument
    set -l words (commandline -opc)
    set -e words[1]
    set -l n (count $words)
    set -l i 1
    while test $i -le $n
        set -l word $words[$i]
        set i (math $i + 1)
        test "$word" = --; and return 1
        string match -q -- '-?*' $word; or continue
        string match -q -- '*=*' $word; and continue
        set -l takes (__morwick_cli_count $word)
        if test "$takes" = '?'
            if test $i -le $n; and not string match -q -- '-*' $words[$i]
                set i (math $i + 1)
            end
            continue
        end
        set -l typed (math $n - $i + 1)
        if test $typed -lt $takes
            echo $word $typed
            return 0
        end
        set i (math $i + $takes)
    end
    return 1
end

function __morwick_cli_argument_is
    set -l found (__morwick_cli_argument)
    test "$found" = "$argv[1] $argv[2]"
end

function __morwick_cli_in_argument
    __morwick_cli_argument >/dev/null
end
)sh";

std::string zshDescription(std::string_view text) {
    std::string clean;
    for (char c : text) {
        if (c == '[')
            clean += '(';
        else if (c == ']')
            clean += ')';
        else if (c != '\\')
            clean += c;
    }
    return clean;
}

} // namespace

std::string bashCompletion(const std::vector<CompletedOption>& options) {
    std::string script = "# bash completion for ";
    script += Heading;
    std::vector<std::string> names;
    for (const CompletedOption& option : options)
        names.insert(names.end(), option.names.begin(), option.names.end());
    script += "\n_morwick_cli_options=" + singleQuoted(joined(names)) + "\n";

    script += "\n_morwick_cli_count() {\n    case $1 in\n";
    for (const CompletedOption& option : options)
        if (!option.arguments.empty())
            script += "    " + joined(option.names, "|") + ") echo " +
                      singleQuoted(argumentCount(option)) + " ;;\n";
    script += "    *) echo 0 ;;\n    esac\n}\n";

    script += "\n_morwick_cli_values() {\n    case $1:$2 in\n";
    for (const CompletedOption& option : options)
        for (std::size_t index = 0; index < option.arguments.size(); ++index)
            for (const std::string& name : option.names)
                script += "    " + name + ":" + std::to_string(index) + ") echo " +
                          singleQuoted(valuesWord(option.arguments[index])) + " ;;\n";
    script += "    esac\n}\n";
    script += BashBody;
    return script;
}

std::string zshCompletion(const std::vector<CompletedOption>& options) {
    std::string script = "#compdef morwick-cli\n# zsh completion for ";
    script += Heading;
    script += "\n_arguments -S \\\n";
    for (const CompletedOption& option : options) {
        for (const std::string& name : option.names) {
            // Appended piece by piece: GCC 12 warns of a false overlap in "*" + std::string.
            std::string entry = "*";
            entry += name;
            entry += '[';
            entry += zshDescription(option.description);
            entry += ']';
            for (const CompletedArgument& argument : option.arguments) {
                // "MODE" is shown as "mode"; "name|ext|whole" as the option's name.
                std::string message = argument.placeholder;
                if (message.find('|') != std::string::npos)
                    message = name.substr(name.find_first_not_of('-'));
                for (char& c : message)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                entry += argument.optional ? "::" : ":";
                entry += message + ":";
                switch (argument.kind) {
                case ArgumentKind::Words:
                    entry += '(';
                    entry += joined(argument.values);
                    entry += ')';
                    break;
                case ArgumentKind::Paths:
                    entry += "_files";
                    break;
                case ArgumentKind::Free:
                    entry += " ";
                    break;
                }
            }
            script += "    " + singleQuoted(entry) + " \\\n";
        }
    }
    script += "    '*:path:_files'\n";
    return script;
}

std::string fishCompletion(const std::vector<CompletedOption>& options) {
    std::string script = "# fish completion for ";
    script += Heading;
    script += "\nfunction __morwick_cli_count\n    switch $argv[1]\n";
    for (const CompletedOption& option : options)
        if (!option.arguments.empty())
            script += "        case " + joined(option.names) + "\n            echo " +
                      singleQuoted(argumentCount(option)) + "\n";
    script += "        case '*'\n            echo 0\n    end\nend\n";
    script += FishWalk;
    script += "\n";
    for (const CompletedOption& option : options) {
        std::string line = "complete -c morwick-cli -n 'not __morwick_cli_in_argument'";
        for (const std::string& name : option.names)
            line += name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1);
        script += line + " -d " + singleQuoted(option.description) + "\n";
        for (std::size_t index = 0; index < option.arguments.size(); ++index) {
            const CompletedArgument& argument = option.arguments[index];
            if (argument.optional)
                continue;
            script += "complete -c morwick-cli -n " +
                      singleQuoted("__morwick_cli_argument_is " + option.names.back() + " " +
                                   std::to_string(index));
            if (argument.kind == ArgumentKind::Words)
                script += " -f -a " + singleQuoted(joined(argument.values));
            else if (argument.kind == ArgumentKind::Free)
                script += " -f";
            script += "\n";
        }
    }
    return script;
}

} // namespace morwick::cli
