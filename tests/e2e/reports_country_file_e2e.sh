#!/usr/bin/env bash
# The lookup screen of the real reports program with a country file named by
# --cty: the current entity under the built-in table's answer, the file read
# again each time the screen opens (so a file cut short meanwhile is told by
# its line), and a named file that is missing; --help names the option.
source "$(dirname "$0")/tmux_lib.sh"
REPORTS="$1"
DATA="$E2E_HOME/data"
CTY="$E2E_HOME/mine.dat"
mkdir -p "$DATA"

"$REPORTS" --help | grep -q -- "--cty FILE" || fail "--help does not name --cty"

cat >"$CTY" <<'CTY'
Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:
    AH6,KH6,WH6;
United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:
    AA,K,N,W,
    W6(3)[6];
CTY

start_program "$REPORTS" --path "'$DATA'" --cty "'$CTY'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys i
wait_for "ZONE, COUNTRY, PREFIX CHECK"
type_text "w1aw/kh6"; keys Enter
expect_row 11 "The Call Sign you selected is W1AW/K"
expect_row 18 "CURRENT ENTITY                CQ ZONE    CONTINENT  ITU ZONE"
expect_row 19 "Hawaii                        31         OC         61"
type_text "w6xyz"; keys Enter
expect_row 11 "The Call Sign you selected is W6XYZ"
expect_row 19 "United States                 3          NA         6"

# The file cut short while the program runs: the next opening of the screen
# tells the line at fault, and the table still answers.
keys Enter
wait_for "   MISCELLANEOUS   "
head -c 170 "$CTY" >"$CTY.new" && mv "$CTY.new" "$CTY"
keys i
wait_for "ZONE, COUNTRY, PREFIX CHECK"
type_text "dl1abc"; keys Enter
expect_row 16 "Fed, Rep. of Germany"
expect_row 18 "COUNTRY FILE NOT USED"
expect_row 19 "$CTY"
expect_row 20 "line 4: the file ends before the ; that closes the entity of line 3"
keys Enter
wait_for "   MISCELLANEOUS   "
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"

# A named file that is not there.
restart_session
start_program "$REPORTS" --path "'$DATA'" --cty "'$E2E_HOME/none.dat'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys i
wait_for "ZONE, COUNTRY, PREFIX CHECK"
type_text "f6abc"; keys Enter
expect_row 16 "France"
expect_row 18 "COUNTRY FILE NOT USED"
expect_row 20 "it cannot be read"
keys Enter
wait_for "   MISCELLANEOUS   "
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"
echo "PASS"
