"""What the two screen-reader players share: the log with its clock, the failure, and the element
table read from the program's source."""
import re
import sys
import time

T0 = time.monotonic()


def log(text):
    print(f"[{time.monotonic() - T0:7.3f}] {text}", flush=True)


def fail(text):
    log(f"FAIL: {text}")
    sys.exit(1)


def element_table(path):
    rows = re.findall(r'\{"([^"]+)", "([A-Za-z]+)"\}', open(path, encoding="utf-8").read())
    if len(rows) != 103:
        fail(f"{path}: {len(rows)} elements read, not 103")
    return dict(rows)
