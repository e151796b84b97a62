#!/usr/bin/env python3
"""Writes the seeds of data_directory_fuzz: data directories as an operator
may find them after a crash, a full disk or another program's write, each
laid out as the fuzz target reads its input (see data_directory_fuzz.cc):
a byte of which files are there, the header and the configuration each
after its length (two bytes, low first), and the contact log as the rest.
Run it from this folder to write them again; the seeds are kept in the tree.
"""
import os
import struct

LOG, HEADER, CONFIG, HEADER_FOLDER = 1, 2, 4, 8


def fit(text, width):
    return text[:width].ljust(width).encode("latin-1")


def contact(key, call, date, time, band, mode, r2, r3, s2, s3, number):
    widths = (18, 12, 9, 4, 7, 5, 6, 6, 6, 6, 5, 3)
    fields = (key, call, date, time, band, mode, r2, r3, s2, s3, number, "")
    return b"".join(fit(f, w) for f, w in zip(fields, widths))


def header(call="W1AW", contest="FIELD DAY", exch2="CLASS", exch3="SECTION", year="1991",
           printout="N", duping=" ", multiplier="2"):
    slots = ["0"] * 19
    slots[9] = multiplier
    body = (fit(call, 10) + fit(contest, 26) + fit(exch2, 12) + fit(exch3, 12) + fit(year, 4) +
            fit(printout, 1) + fit(duping, 1) + b"".join(fit(s, 4) for s in slots))
    assert len(body) == 142
    return body


def config(name="HIRAM PERCY MAXIM", street="225 MAIN ST", city="NEWINGTON", state="CT", zip_code="06111"):
    codes = b"".join(fit(c, 6) for c in ("27", "64", "", "5", "15", "14", "45", "18"))
    body = codes + fit(name, 35) + fit(street, 35) + fit(city, 15) + fit(state, 2) + fit(zip_code, 10) + fit("12", 6)
    assert len(body) == 151
    return body


GOOD = [
    contact("1318W1AW", "W1AW", "17 Sep 91", "1423", "20 Mtr", "CW", "3A", "CT", "1A", "ENY", "1"),
    contact("1312K1ABC", "K1ABC", "17 Sep 91", "1424", "20 Mtr", "VOICE", "2A", "WMA", "1A", "ENY", "2"),
    contact("", "TIME-OFF", "17 Sep 91", "1500", "", "", "", "", "", "", ""),
    contact("0718N2XYZ", "DELETED", "17 Sep 91", "1501", "40 Mtr", "CW", "1D", "NNJ", "1A", "ENY", "3"),
    contact("1857W9XX", "W9XX", "18 Sep 91", "0001", "EXTRA", "OTHER", "4A", "IL", "1A", "ENY", "4"),
]


def seed(present, head=b"", conf=b"", log=b""):
    return bytes([present]) + struct.pack("<H", len(head)) + head + struct.pack("<H", len(conf)) + conf + log


SEEDS = {
    # Everything whole.
    "whole": seed(LOG | HEADER | CONFIG, header(), config(), b"".join(GOOD)),
    # A crash part way through a contact: the last record is torn.
    "torn_tail": seed(LOG | HEADER | CONFIG, header(), config(), b"".join(GOOD[:2]) + GOOD[2][:40]),
    # A header cut short by a full disk.
    "short_header": seed(LOG | HEADER, header()[:60], b"", b"".join(GOOD)),
    # A header never written: all zero bytes, and a log of zero bytes.
    "zero_header_and_log": seed(LOG | HEADER, bytes(142), b"", bytes(87 * 2 + 10)),
    # No header at all, and no configuration.
    "header_missing": seed(LOG, b"", b"", b"".join(GOOD)),
    # A folder where the header should be.
    "header_is_a_folder": seed(LOG | HEADER_FOLDER | CONFIG, b"", config(), b"".join(GOOD)),
    # No contact log.
    "log_missing": seed(HEADER | CONFIG, header(), config()),
    # Another program's header: no year of a date, a multiplier of letters,
    # the longest contest name cut to its field, an unknown duping rule.
    "odd_header": seed(LOG | HEADER, header(contest="ARRL INTERNATIONAL DX CONTEST", year="0000",
                                            multiplier="ABCD", duping="7", printout="\x00"),
                       b"", b"".join(GOOD)),
    # Keys and texts of no band or mode, dates of no day, a record of
    # control bytes, and a configuration one byte short.
    "odd_records": seed(LOG | HEADER | CONFIG, header(contest="GENERIC", duping="1"), config()[:150],
                        contact("99ZZW1AW", "W1AW", "31 Feb 91", "2599", "11 Mtr", "MORSE", "", "", "", "", "9") +
                        contact("", "W1AW/KH6", "17-09-91", "12", "", "", "", "", "", "", "") +
                        bytes(range(1, 88))),
}

if __name__ == "__main__":
    os.makedirs("data_directory", exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join("data_directory", name), "wb") as out:
            out.write(data)
