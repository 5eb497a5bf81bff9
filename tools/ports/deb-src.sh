# shellcheck shell=bash
# Sourced by tools/ports/sdl.sh: the machine's apt sources as deb-src lines, so that apt-get source
# fetches from the archives apt-get install uses, through a private list (the machine's own apt
# configuration is left as it is).
# machine_deb_src_lines prints one deb-src line per source: from deb822 .sources files (paragraphs
# with Enabled: no are skipped) and one-line lists; files named *.disabled* are not read. Of the
# options only signed-by is kept (an inline key is left to the keyrings); an address and suite given
# twice is written once.
machine_deb_src_lines() { # [APT-CONFIG-FOLDER, /etc/apt by default]
    local etc=${1:-/etc/apt} f
    {
        for f in "$etc"/sources.list.d/*.sources; do
            [[ -f $f && $f != *.disabled* ]] || continue
            awk '
                function flush(  n, m, i, j, u, s) {
                    if (uris != "" && suites != "" && enabled != "no" && types ~ /(^|[ \t])deb(-src)?([ \t]|$)/) {
                        n = split(uris, u, /[ \t]+/); m = split(suites, s, /[ \t]+/)
                        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                            if (u[i] != "" && s[j] != "")
                                print "deb-src" (signed != "" ? " [signed-by=" signed "]" : "") " " u[i] " " s[j] (comps != "" ? " " comps : "")
                    }
                    types = uris = suites = comps = signed = enabled = field = ""
                }
                /^#/ { next }
                /^[ \t]*$/ { flush(); next }
                /^[ \t]/ { if (field == "signed-by") signed = ""; next }
                {
                    field = tolower(substr($0, 1, index($0, ":") - 1))
                    value = substr($0, index($0, ":") + 1); gsub(/^[ \t]+|[ \t]+$/, "", value)
                    if (field == "types") types = value
                    else if (field == "uris") uris = value
                    else if (field == "suites") suites = value
                    else if (field == "components") comps = value
                    else if (field == "signed-by") signed = (value ~ /^\// && value !~ /[ \t]/) ? value : ""
                    else if (field == "enabled") enabled = tolower(value)
                }
                END { flush() }' "$f"
        done
        for f in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
            [[ -f $f && $f != *.disabled* ]] || continue
            awk '
                { sub(/#.*/, "") }
                $1 == "deb" || $1 == "deb-src" {
                    line = $0; sub(/^[ \t]*deb(-src)?[ \t]+/, "", line); signed = ""
                    if (line ~ /^\[/) {
                        n = split(substr(line, 2, index(line, "]") - 2), o, /[ \t]+/)
                        line = substr(line, index(line, "]") + 1)
                        for (i = 1; i <= n; i++) if (o[i] ~ /^signed-by=/) signed = substr(o[i], 11)
                    }
                    gsub(/^[ \t]+|[ \t]+$/, "", line)
                    if (line != "") print "deb-src" (signed != "" ? " [signed-by=" signed "]" : "") " " line
                }' "$f"
        done
    } | awk '{ k = $0; sub(/ \[[^]]*\]/, "", k) } !seen[k]++'
}
