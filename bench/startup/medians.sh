# Sourced by the start-up scripts: the median of a column of a results file (one run a line).
median() {
  sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
