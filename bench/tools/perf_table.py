#!/usr/bin/env python3
"""Writes the table of figures in docs/performance.md from the benchmarks' JSON.

Usage: perf_table.py [--page docs/performance.md] [--print] RESULT.json...

Each RESULT.json is a Google Benchmark JSON report (--benchmark_out). A row
is written for each figure whose benchmarks are in the results; a figure
whose benchmarks were not run says so. Only the lines between the two marker
comments of the page are replaced.
"""

import argparse
import json
import re
import sys

BEGIN = "<!-- figures:begin (written by ./kqxr bench) -->"
END = "<!-- figures:end -->"

_SUFFIX = re.compile(r"/(iterations:\d+|repeats:\d+|real_time|manual_time|min_time:[^/]+)")
_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


class FigureError(Exception):
    """A result file that is not a benchmark report."""


def benchmark_key(run_name):
    """BM_X/10000/iterations:1/manual_time -> BM_X/10000."""
    return _SUFFIX.sub("", run_name)


def load_results(documents):
    """Name -> entry, the median aggregate where repetitions were run, else the (last) run."""
    results = {}
    medians = {}
    for doc in documents:
        if not isinstance(doc, dict) or not isinstance(doc.get("benchmarks"), list):
            raise FigureError("not a Google Benchmark JSON report (no \"benchmarks\" list)")
        for entry in doc["benchmarks"]:
            name = benchmark_key(entry.get("run_name", entry.get("name", "")))
            if entry.get("run_type") == "aggregate":
                if entry.get("aggregate_name") == "median":
                    medians[name] = entry
            elif entry.get("error_occurred"):
                continue
            else:
                results[name] = entry
    results.update(medians)
    return results


def real_ms(entry):
    unit = entry.get("time_unit", "ns")
    if unit not in _TO_MS:
        raise FigureError("unknown time unit %r in %s" % (unit, entry.get("name")))
    return entry["real_time"] * _TO_MS[unit]


def _x(value):
    return "%.2f×" % value


def _n(value, decimals=0):
    return f"{value:,.{decimals}f}"


# Each figure: (figure, program, floor, goal, measure). measure(results) gives
# the text of the measured column; a KeyError means its benchmarks did not run.
def _job_submit(r):
    one = real_ms(r["BM_JobSubmit_OneClient"]) / real_ms(r["BM_Floor_RoundTripAndInsert"])
    many = r["BM_JobSubmit_64Clients"]
    return "one client %s the floor; 64 clients %s jobs/s, p99 %s ms" % (
        _x(one), _n(many["jobs_per_s"]), _n(many["p99_ms"], 1))


def _code_pages(r):
    tool, ours = r["BM_OpenCCCommandLine"], r["BM_LibraryFileToFile"]
    text = "%s the tool's throughput" % _x(real_ms(tool) / real_ms(ours))
    if "peak_MB" in ours and "peak_MB" in tool and tool["peak_MB"] > 0:
        text += "; peak %s MB (%s the tool's)" % (_n(ours["peak_MB"], 1), _x(ours["peak_MB"] / tool["peak_MB"]))
    return text


def _direct(name):
    def measure(r):
        e = r[name]
        text = "%s the SQL floor" % _x(e["vs_sql"])
        if "documents" in e:
            text += ", %s documents" % _n(e["documents"])
        if "peak_mb" in e:
            text += ", %s MB above start" % _n(e["peak_mb"], 1)
        return text
    return measure


def _snapshot(r):
    e = r["BM_SnapshotPng"]
    return "%s ms; writing %s cairo's own PNG writer" % (_n(e["ms"], 1), _x(e["x_cairo_writer"]))


def _lookup(r):
    big = r["BM_LookupIntoPanel/10000"]
    text = "+%s ms over start-up" % _n(big["ms_over_startup"], 1)
    if "x_of_1000" in big:
        text += ", 10k/1k = %s" % _n(big["x_of_1000"], 1)
    return text


def _runners(r):
    ref = r["BM_Reference_SqliteOneRunner"]["jobs_per_s"]
    one = r["BM_Postgres_Runners/1"]["jobs_per_s"]
    three = r["BM_Postgres_Runners/3"]["jobs_per_s"]
    return "1 runner %s the reference's jobs/s, 3 runners %s (%s one runner)" % (
        _x(one / ref), _x(three / ref), _x(three / one))


FIGURES = [
    ("job submit over TCP to the daemon", "bench_job_submit",
     "a loopback round trip of the same frame + one prepared insert, WAL, synchronous=FULL "
     "(`BM_Floor_RoundTripAndInsert`)",
     "≤ 1.5×; ≥ 2,000 jobs/s with 64 clients, p99 ≤ 50 ms", _job_submit),
    ("job runners on one PostgreSQL store", "bench_job_runners",
     "one runner on the company's SQLite file (`BM_Reference_SqliteOneRunner`)",
     "none (recorded)", _runners),
    ("simplified → traditional, 10 MB through the language library", "bench_code_pages",
     "OpenCC's command-line tool on the same text (`BM_OpenCCCommandLine`)",
     "≥ 1.2×, ≤ 32 MB", _code_pages),
    ("direct query, 99,900 customers, five of them, the page only", "bench_direct_query",
     "a hand-written SQL query of the same totals", "≤ 1.3×",
     _direct("BM_DirectQuery_NarrowPage_99900")),
    ("direct query, 300 customers, five of them, the page only", "bench_direct_query",
     "a hand-written SQL query of the same totals", "≤ 1.3×",
     _direct("BM_DirectQuery_WidePage_300")),
    ("direct query, 99,900 customers, PDF + XLSX + HTML", "bench_direct_query",
     "a hand-written SQL query of the same totals", "—", _direct("BM_DirectQuery_Narrow_99900")),
    ("direct query, 300 customers, PDF + XLSX + HTML", "bench_direct_query",
     "a hand-written SQL query of the same totals", "—", _direct("BM_DirectQuery_Wide_300")),
    ("direct query, no limits, the page only", "bench_direct_query",
     "a hand-written SQL query of the same totals", "< 64 MB above start",
     _direct("BM_DirectQuery_Everything_Page")),
    ("direct query, no limits, PDF + XLSX + HTML", "bench_direct_query",
     "a hand-written SQL query of the same totals", "< 64 MB above start",
     _direct("BM_DirectQuery_Everything_All")),
    ("a PNG snapshot of one page", "bench_paint_form",
     "cairo's own PNG writer on the same pixels (`BM_SnapshotPng`)", "≤ 8 ms", _snapshot),
    ("10,000-row multi-select lookup into a selection panel", "bench_lookup_panel",
     "the shell's start-up with an empty answer; the 1,000-row lookup", "≤ 50 ms, 10k/1k ≤ 12", _lookup),
]


def rows(results):
    lines = ["| figure | program | floor | measured | goal |", "|---|---|---|---|---|"]
    for figure, program, floor, goal, measure in FIGURES:
        try:
            measured = measure(results)
        except KeyError:
            measured = "not run"
        lines.append("| %s | `%s` | %s | %s | %s |" % (figure, program, floor, measured, goal))
    return lines


def replace_table(page, table_lines):
    start, end = page.find(BEGIN), page.find(END)
    if start < 0 or end < 0 or end < start:
        raise FigureError("the page has no \"%s\" ... \"%s\" pair" % (BEGIN, END))
    return page[:start + len(BEGIN)] + "\n" + "\n".join(table_lines) + "\n" + page[end:]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default="docs/performance.md")
    parser.add_argument("--print", action="store_true", help="print the rows, leave the page")
    parser.add_argument("results", nargs="+")
    args = parser.parse_args(argv)
    documents = []
    for path in args.results:
        try:
            with open(path, encoding="utf-8") as f:
                documents.append(json.load(f))
        except (OSError, ValueError) as e:
            print("perf_table: %s: %s" % (path, e), file=sys.stderr)
            return 1
    try:
        table = rows(load_results(documents))
        if args.print:
            print("\n".join(table))
            return 0
        with open(args.page, encoding="utf-8") as f:
            page = f.read()
        updated = replace_table(page, table)
    except (FigureError, OSError) as e:
        print("perf_table: %s: %s" % (args.page, e), file=sys.stderr)
        return 1
    with open(args.page, "w", encoding="utf-8") as f:
        f.write(updated)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
