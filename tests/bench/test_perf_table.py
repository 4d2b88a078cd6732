#!/usr/bin/env python3
"""The figures table of docs/performance.md as written from benchmark JSON."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "bench", "tools", "perf_table.py")
sys.path.insert(0, os.path.dirname(TOOL))
import perf_table  # noqa: E402


def run(name, real_time, unit="ms", **counters):
    return dict(name=name, run_name=name, run_type="iteration", real_time=real_time, cpu_time=real_time,
                time_unit=unit, iterations=1, **counters)


def median(name, real_time, unit="ms", **counters):
    entry = run(name, real_time, unit, **counters)
    entry.update(name=name + "_median", run_type="aggregate", aggregate_name="median")
    return entry


# One report per program, shaped as Google Benchmark writes them (repetitions
# give mean/median/stddev aggregates beside the runs; the runs differ from the
# median so that picking the wrong one shows).
SAMPLE = [
    {"context": {}, "benchmarks": [
        run("BM_Floor_RoundTripAndInsert/real_time", 900, "us"),
        median("BM_Floor_RoundTripAndInsert/real_time", 1000, "us"),
        median("BM_JobSubmit_OneClient/real_time", 1.31, "ms"),
        median("BM_JobSubmit_64Clients/iterations:5/manual_time", 3, jobs_per_s=34200.4, p99_ms=3.94),
    ]},
    {"context": {}, "benchmarks": [
        run("BM_OpenCCCommandLine/iterations:1/repeats:5/real_time", 9999, peak_MB=1.0),
        median("BM_OpenCCCommandLine/iterations:1/repeats:5/real_time", 2512, peak_MB=29.8),
        median("BM_LibraryFileToFile/iterations:1/repeats:5/real_time", 1256, peak_MB=10.8),
    ]},
    {"context": {}, "benchmarks": [
        run("BM_DirectQuery_NarrowPage_99900/iterations:5/real_time", 0.63, vs_sql=2.94, documents=55,
            peak_mb=0.12),
        run("BM_DirectQuery_WidePage_300/iterations:5/real_time", 42, vs_sql=5.8, documents=16670, peak_mb=0.1),
        {"name": "BM_DirectQuery_Wide_300/iterations:5/real_time", "run_name":
         "BM_DirectQuery_Wide_300/iterations:5/real_time", "run_type": "iteration", "error_occurred": True,
         "error_message": "no company"},
    ]},
    {"context": {}, "benchmarks": [
        run("BM_SnapshotPng", 7.5, ms=7.46, x_cairo_writer=0.214, bytes=12000),
        run("BM_LookupIntoPanel/1000/iterations:1/manual_time", 400, ms_over_startup=4.0),
        run("BM_LookupIntoPanel/10000/iterations:1/manual_time", 440, ms_over_startup=41.25, x_of_1000=10.3),
    ]},
]

EXPECTED_MEASURED = {
    "job submit over TCP to the daemon": "one client 1.31× the floor; 64 clients 34,200 jobs/s, p99 3.9 ms",
    "job runners on one PostgreSQL store": "not run",
    "simplified → traditional, 10 MB through the language library":
        "2.00× the tool's throughput; peak 10.8 MB (0.36× the tool's)",
    "direct query, 99,900 customers, five of them, the page only":
        "2.94× the SQL floor, 55 documents, 0.1 MB above start",
    "direct query, 300 customers, five of them, the page only":
        "5.80× the SQL floor, 16,670 documents, 0.1 MB above start",
    "direct query, 300 customers, PDF + XLSX + HTML": "not run",
    "a PNG snapshot of one page": "7.5 ms; writing 0.21× cairo's own PNG writer",
    "10,000-row multi-select lookup into a selection panel": "+41.2 ms over start-up, 10k/1k = 10.3",
}


def measured_by_figure(lines):
    cells = {}
    for line in lines[2:]:
        parts = [p.strip() for p in line.strip("|").split(" | ")]
        cells[parts[0]] = parts[3]
    return cells


class PerfTableTest(unittest.TestCase):
    def test_sample_reports_give_the_expected_rows(self):
        measured = measured_by_figure(perf_table.rows(perf_table.load_results(SAMPLE)))
        for figure, text in EXPECTED_MEASURED.items():
            with self.subTest(figure=figure):
                self.assertEqual(measured[figure], text)
        self.assertEqual(set(measured), {f[0] for f in perf_table.FIGURES})

    def test_page_keeps_everything_outside_the_markers(self):
        page = ("# Figures\n\nintro\n\n" + perf_table.BEGIN + "\n| old | table |\n" + perf_table.END +
                "\n\nNotes stay.\n")
        with tempfile.TemporaryDirectory() as tmp:
            page_path = os.path.join(tmp, "performance.md")
            with open(page_path, "w", encoding="utf-8") as f:
                f.write(page)
            paths = []
            for i, doc in enumerate(SAMPLE):
                paths.append(os.path.join(tmp, "r%d.json" % i))
                with open(paths[-1], "w", encoding="utf-8") as f:
                    json.dump(doc, f)
            done = subprocess.run([sys.executable, TOOL, "--page", page_path] + paths,
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(page_path, encoding="utf-8") as f:
                written = f.read()
            # Twice gives the same page: the markers stay and nothing accumulates.
            subprocess.run([sys.executable, TOOL, "--page", page_path] + paths, check=True)
            with open(page_path, encoding="utf-8") as f:
                again = f.read()
        self.assertTrue(written.startswith("# Figures\n\nintro\n\n" + perf_table.BEGIN + "\n| figure |"))
        self.assertTrue(written.endswith(perf_table.END + "\n\nNotes stay.\n"))
        self.assertNotIn("| old | table |", written)
        self.assertIn("| 2.94× the SQL floor, 55 documents", written)
        self.assertEqual(written, again)

    def test_refusals(self):
        cases = [
            ("a page without markers", "# Figures\n", [SAMPLE[0]], "no \""),
            ("a file that is not a report", perf_table.BEGIN + perf_table.END, [{"x": 1}], "not a Google"),
            ("a file that is not JSON", perf_table.BEGIN + perf_table.END, ["{"], "r0.json"),
        ]
        for what, page, docs, message in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as tmp:
                page_path = os.path.join(tmp, "performance.md")
                with open(page_path, "w", encoding="utf-8") as f:
                    f.write(page)
                path = os.path.join(tmp, "r0.json")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(docs[0] if isinstance(docs[0], str) else json.dumps(docs[0]))
                done = subprocess.run([sys.executable, TOOL, "--page", page_path, path],
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 1)
                self.assertIn(message, done.stderr)
                with open(page_path, encoding="utf-8") as f:
                    self.assertEqual(f.read(), page)


if __name__ == "__main__":
    unittest.main()
