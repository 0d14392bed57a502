#!/usr/bin/env python3
"""Plays levels 1 to N with the built-in player for each cohort, seed and skill, in parallel
headless runs, and writes a report (JSON rows and an HTML page with charts) of how hard each
level is. Python 3 standard library only; called by scripts/playtest.sh."""

import argparse
import html
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor, as_completed

# The publisher's cohorts ("" is the player in no test), and those that change what a level
# is made of: its length, or the obstacles on it. The targets must hold in these.
COHORTS = [
    "", "ContreControlV1_1", "ContreControlV1_2", "ContreControlV1_3", "ContreControlV1_5",
    "ShorterLevels", "ShorterLevels35", "SimplerLevel", "RemoveFrustrationFeatures",
    "HigherMaxSpeed", "NoDeathCondition", "LockedToPath", "LargerTrunk", "Colorimetrie",
    "Perfect", "SlowMotion", "MoveCameraBack", "ButtonGate", "Nails", "IceLevels",
    "PinataObstacle", "RampObstacle", "ScaleObstacle", "BasketBallHoop", "WoodHoop", "NoSaw",
    "ScrapeAgain", "ScrapeAgainV2", "OnlyOneRawLootBoxes", "Chests", "SkullHead", "BonusPlate",
    "3lives",
]
SHAPING = {
    "", "ContreControlV1_2", "ContreControlV1_3", "ShorterLevels", "ShorterLevels35",
    "SimplerLevel", "ButtonGate", "Nails", "IceLevels", "PinataObstacle", "RampObstacle",
    "ScaleObstacle", "BasketBallHoop", "WoodHoop", "NoSaw",
}

FIXED_DT = 0.016666
# The targets of the difficulty curve (stated on the page as they are checked).
CASUAL, GOOD = 0.5, 1.0
FIRST_WON = 0.9     # casual: level 1 won in at least this share of runs
LEAST_WON = 1 / 3   # casual: every level won in at least this share
STEP = 0.5          # casual: no level's win rate more than this below the next level's
GOOD_WON = 0.9      # good: at least this share of all runs won, and no level under 2/3
FIRST_SECONDS = (20.0, 45.0)  # good: mean seconds of play of levels 1 to 3
LAST_SECONDS = (70.0, 110.0)  # good: of level 40 (scaled for a shorter N)


def cohort_name(c):
    return c if c else "default"


def parse_args(argv):
    p = argparse.ArgumentParser(
        prog="scripts/playtest.sh",
        description="Play levels 1..N for each cohort, seed and skill; report build/playtest/.")
    p.add_argument("--levels", type=int, default=40, help="play levels 1 to N (default 40)")
    p.add_argument("--cohorts", default="all",
                   help="comma-separated cohorts, 'default' for none, 'all' (default) or "
                        "'shaping' (those that change level length or obstacles)")
    p.add_argument("--seeds", type=int, default=3, help="seeds 1 to K per level (default 3)")
    p.add_argument("--skills", default="0.5,1", help="comma-separated skills (default 0.5,1)")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2,
                   help="runs at once (default: one per core)")
    p.add_argument("--frames", type=int, default=12000,
                   help="frames a run may take before it counts as undecided (default 12000)")
    p.add_argument("--out", default="build/playtest", help="report folder (default build/playtest)")
    p.add_argument("--bin", default="build/bin/woodcurl", help="the game (default build/bin/woodcurl)")
    p.add_argument("--render", metavar="REPORT.json",
                   help="play nothing: write the page and tables again from a report's rows")
    a = p.parse_args(argv)
    if a.levels < 1 or a.seeds < 1 or a.jobs < 1 or a.frames < 1:
        p.error("--levels, --seeds, --jobs and --frames need numbers of at least 1")
    try:
        a.skills = sorted({float(s) for s in a.skills.split(",")})
    except ValueError:
        p.error("--skills needs numbers from 0 to 1, got '%s'" % a.skills)
    if not a.skills or any(not 0.0 <= s <= 1.0 for s in a.skills):
        p.error("--skills needs numbers from 0 to 1, got '%s'" % a.skills)
    if a.cohorts == "all":
        a.cohorts = list(COHORTS)
    elif a.cohorts == "shaping":
        a.cohorts = [c for c in COHORTS if c in SHAPING]
    else:
        names = ["" if c == "default" else c for c in a.cohorts.split(",")]
        unknown = [c for c in names if c not in COHORTS]
        if unknown:
            p.error("unknown cohort '%s' (known: default, %s)" % (unknown[0], ", ".join(COHORTS[1:])))
        a.cohorts = names
    return a


def play(args, level, cohort, seed, skill, scratch):
    """One headless run on a fresh data folder; returns its row. The built-in player plays the
    screens too (it taps "tap to play" as a person does), so that the run replays exactly
    (--record, --replay); it stops once the level is won or lost."""
    data = tempfile.mkdtemp(prefix="run-", dir=scratch)
    report = os.path.join(data, "report.json")
    cmd = [args.bin, "--headless", "--autoplay", "play", "--stop-when-decided",
           "--level", str(level), "--cohort", cohort, "--seed", str(seed),
           "--autoplay-skill", repr(skill), "--fixed-dt", str(FIXED_DT),
           "--frames", str(args.frames), "--ads", "none", "--data-dir", data,
           "--report", report, "--log-level", "error"]
    row = {"level": level, "cohort": cohort, "seed": seed, "skill": skill}
    started = time.monotonic()
    try:
        done = subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=600)
        with open(report) as f:
            r = json.load(f)
    except (OSError, ValueError, subprocess.TimeoutExpired) as e:
        row.update(outcome="ERROR", error=str(e)[:200], wall_seconds=time.monotonic() - started)
        shutil.rmtree(data, ignore_errors=True)
        return row
    shutil.rmtree(data, ignore_errors=True)
    outcome = r.get("level_outcome", "PLAYING")
    if done.returncode != 0:
        outcome = "ERROR"
        row["error"] = done.stderr.decode(errors="replace").strip()[-200:]
    elif outcome == "PLAYING":
        outcome = "UNDECIDED"
    # Play starts when the game view first shows (levels 1 and 2 at once, later ones once the
    # player has pressed start) and ends when the level is decided.
    start = next((s["frame"] for s in r.get("screens", []) if s.get("screen") == "GameView"), 0)
    end = r.get("level_outcome_frame", -1)
    if end < 0:
        end = r.get("frames", 0)
    row.update(
        outcome=outcome, frames=r.get("frames", 0),
        seconds=round(max(0, end - start) * FIXED_DT, 2), score=r.get("score", 0),
        coins=r.get("coins_collected", 0), crashes=r.get("chisel_crashes", 0),
        lives_used=r.get("lives_used", 0), crashed_on=r.get("crashed_on", ""),
        fever=r.get("fever_count", 0),
        fever_seconds=round(r.get("fever_seconds", 0.0), 2),
        obstacles_broken=r.get("obstacles_broken", 0),
        wall_seconds=round(r.get("wall_seconds", 0.0), 3))
    return row


def clock(seconds):
    seconds = int(seconds)
    return "%d:%02d" % (seconds // 60, seconds % 60)


def run_all(args):
    os.makedirs(args.out, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="playtest-")
    runs = [(l, c, k, s) for c in args.cohorts for s in args.skills
            for l in range(1, args.levels + 1) for k in range(1, args.seeds + 1)]
    # The longest runs first, so the last minutes are not spent on one late long level.
    runs.sort(key=lambda r: (-r[0], r[1], r[3], r[2]))
    rows, started, tty = [], time.monotonic(), sys.stderr.isatty()
    last_line = 0.0
    try:
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(play, args, *r, scratch) for r in runs]
            for i, f in enumerate(as_completed(futures), 1):
                rows.append(f.result())
                now = time.monotonic()
                if tty or now - last_line >= 10.0 or i == len(runs):
                    elapsed = now - started
                    left = elapsed / i * (len(runs) - i)
                    text = "playtest: %d of %d runs, %s elapsed, about %s left" % (
                        i, len(runs), clock(elapsed), clock(left))
                    sys.stderr.write(("\r" + text + "   ") if tty else text + "\n")
                    sys.stderr.flush()
                    last_line = now
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if tty:
        sys.stderr.write("\n")
    rows.sort(key=lambda r: (COHORTS.index(r["cohort"]), r["skill"], r["level"], r["seed"]))
    return rows, time.monotonic() - started


# ---------------------------------------------------------------- the figures

def summarise(rows, levels, skills):
    """Per cohort, per skill, per level: runs, wins, mean seconds and crashes."""
    table = {}
    for r in rows:
        cell = table.setdefault(r["cohort"], {}).setdefault(r["skill"], {}).setdefault(
            r["level"], {"runs": 0, "won": 0, "seconds": [], "crashes": 0, "errors": 0,
                         "coins": 0, "broken": 0, "lost_on": {}})
        cell["runs"] += 1
        cell["won"] += r["outcome"] == "WIN"
        cell["errors"] += r["outcome"] == "ERROR"
        cell["seconds"].append(r.get("seconds", 0.0))
        cell["crashes"] += r.get("crashes", 0)
        cell["coins"] += r.get("coins", 0)
        cell["broken"] += r.get("obstacles_broken", 0)
        if r["outcome"] == "LOSE" and r.get("crashed_on"):
            cell["lost_on"][r["crashed_on"]] = cell["lost_on"].get(r["crashed_on"], 0) + 1
    for per_skill in table.values():
        for per_level in per_skill.values():
            for cell in per_level.values():
                cell["rate"] = cell["won"] / cell["runs"]
                cell["mean_seconds"] = sum(cell["seconds"]) / len(cell["seconds"])
    return table


def check(per_skill, levels):
    """The targets for one cohort: a list of (target, met, detail) and the levels at fault."""
    results, worst = [], set()
    casual = per_skill.get(CASUAL)
    good = per_skill.get(GOOD)
    if casual:
        first = casual[1]["rate"]
        results.append(("skill 0.5: level 1 won in at least %d%% of runs" % (FIRST_WON * 100),
                        first >= FIRST_WON - 1e-9, "%.0f%%" % (first * 100)))
        low = [l for l in range(1, levels + 1) if casual[l]["rate"] < LEAST_WON - 1e-9]
        worst.update(low)
        results.append(("skill 0.5: every level won in at least a third of runs", not low,
                        "below: " + ", ".join("%d (%.0f%%)" % (l, casual[l]["rate"] * 100)
                                             for l in low) if low else "lowest %.0f%%" %
                        (min(casual[l]["rate"] for l in casual) * 100)))
        steps = [l for l in range(1, levels)
                 if casual[l]["rate"] + STEP < casual[l + 1]["rate"] - 1e-9]
        worst.update(steps)
        results.append(("skill 0.5: no level won in %d points fewer runs than the next" %
                        (STEP * 100), not steps,
                        "harder than the next: " + ", ".join(
                            "%d (%.0f%% before %.0f%%)" % (l, casual[l]["rate"] * 100,
                                                          casual[l + 1]["rate"] * 100)
                            for l in steps) if steps else "none"))
    if good:
        runs = sum(c["runs"] for c in good.values())
        won = sum(c["won"] for c in good.values())
        low = [l for l in range(1, levels + 1) if good[l]["rate"] < 2 / 3 - 1e-9]
        worst.update(low)
        results.append(("skill 1: at least %d%% of runs won, no level under two thirds" %
                        (GOOD_WON * 100), won / runs >= GOOD_WON - 1e-9 and not low,
                        "%.0f%% won%s" % (won / runs * 100, ("; under: " + ", ".join(
                            map(str, low))) if low else "")))
        head = [good[l]["mean_seconds"] for l in range(1, min(3, levels) + 1)]
        head_mean = sum(head) / len(head)
        results.append(("skill 1: levels 1 to 3 last %d to %d s" % FIRST_SECONDS,
                        FIRST_SECONDS[0] <= head_mean <= FIRST_SECONDS[1], "%.0f s" % head_mean))
        if levels >= 30:
            tail = good[levels]["mean_seconds"]
            lo, hi = LAST_SECONDS
            results.append(("skill 1: level %d lasts %d to %d s" % (levels, lo, hi),
                            lo <= tail <= hi, "%.0f s" % tail))
    return results, worst


def svg_chart(title, per_skill, levels, value, top, unit, worst):
    """A line chart of `value(cell)` per level, one line per skill, with worst levels marked."""
    w, h, left, right, upper, lower = 760, 230, 48, 110, 26, 30
    pw, ph = w - left - right, h - upper - lower
    colours = ["#d9480f", "#1971c2", "#2f9e44", "#9c36b5", "#e8590c"]

    def x(l):
        return left + (l - 1) * pw / max(1, levels - 1)

    def y(v):
        return upper + ph - min(v, top) / top * ph

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" role="img">' % (w, h),
           '<text x="%d" y="16" font-size="13" font-weight="bold">%s</text>' %
           (left, html.escape(title))]
    for i in range(5):
        v = top * i / 4
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ddd"/>' %
                   (left, left + pw, y(v), y(v)))
        out.append('<text x="%d" y="%.1f" font-size="10" text-anchor="end">%s%s</text>' %
                   (left - 4, y(v) + 3, ("%.0f" % v) if unit != "%" else "%.0f" % (v * 100),
                    unit))
    for l in range(1, levels + 1):
        if l in worst:
            out.append('<rect x="%.1f" y="%d" width="%.1f" height="%d" fill="#ffc9c9" '
                       'opacity="0.6"/>' % (x(l) - 4, upper, 8, ph))
        if l == 1 or l % 5 == 0:
            out.append('<text x="%.1f" y="%d" font-size="10" text-anchor="middle">%d</text>' %
                       (x(l), upper + ph + 14, l))
    out.append('<text x="%d" y="%d" font-size="10" text-anchor="middle">level</text>' %
               (left + pw // 2, h - 2))
    for i, skill in enumerate(sorted(per_skill)):
        cells = per_skill[skill]
        colour = colours[i % len(colours)]
        points = " ".join("%.1f,%.1f" % (x(l), y(value(cells[l])))
                          for l in range(1, levels + 1) if l in cells)
        out.append('<polyline fill="none" stroke="%s" stroke-width="2" points="%s"/>' %
                   (colour, points))
        for l in range(1, levels + 1):
            if l in cells:
                out.append('<circle cx="%.1f" cy="%.1f" r="2.5" fill="%s"/>' %
                           (x(l), y(value(cells[l])), colour))
        out.append('<line x1="%d" x2="%d" y1="%d" y2="%d" stroke="%s" stroke-width="2"/>' %
                   (left + pw + 12, left + pw + 30, upper + 10 + 18 * i, upper + 10 + 18 * i,
                    colour))
        out.append('<text x="%d" y="%d" font-size="11">skill %g</text>' %
                   (left + pw + 34, upper + 14 + 18 * i, skill))
    if worst:
        out.append('<rect x="%d" y="%d" width="12" height="10" fill="#ffc9c9"/>' %
                   (left + pw + 14, upper + 14 + 18 * len(per_skill)))
        out.append('<text x="%d" y="%d" font-size="11">worst</text>' %
                   (left + pw + 34, upper + 23 + 18 * len(per_skill)))
    out.append("</svg>")
    return "\n".join(out)


def write_html(path, args, table, checks, seconds_taken, rows):
    levels = args.levels
    skills = args.skills
    e = html.escape
    out = ["<!DOCTYPE html><html><head><meta charset='utf-8'><title>Woodcurl playtest</title>",
           "<style>body{font-family:sans-serif;margin:24px;color:#222}"
           "table{border-collapse:collapse;font-size:12px;margin:8px 0 20px}"
           "td,th{border:1px solid #ccc;padding:2px 6px;text-align:right}"
           "th{background:#f1f3f5}tr.worst td{background:#ffe3e3}"
           ".ok{color:#2b8a3e;font-weight:bold}.miss{color:#c92a2a;font-weight:bold}"
           "h2{margin-top:36px;border-top:2px solid #ddd;padding-top:12px}"
           "ul{margin:4px 0}</style></head><body>",
           "<h1>Woodcurl playtest</h1>",
           "<p>Levels 1 to %d, %d seed%s, skill%s %s, %d cohort%s: %d runs in %s "
           "(%d at once), each headless from a fresh data folder at a frame time of %g s, "
           "stopped when the level is decided or after %d frames.</p>" % (
               levels, args.seeds, "s" if args.seeds > 1 else "",
               "s" if len(skills) > 1 else "", " and ".join("%g" % s for s in skills),
               len(table), "s" if len(table) > 1 else "", len(rows), clock(seconds_taken),
               args.jobs, FIXED_DT, args.frames)]
    errors = [r for r in rows if r["outcome"] == "ERROR"]
    if errors:
        out.append("<p class='miss'>%d runs failed to run (first: level %d, cohort %s: %s)</p>" %
                   (len(errors), errors[0]["level"], e(cohort_name(errors[0]["cohort"])),
                    e(errors[0].get("error", ""))))
    out.append("<h2 style='border:none;margin-top:12px'>Targets</h2><p>A level is much harder "
               "than the next when its win rate at skill 0.5 is more than %d points below the "
               "next level's; the worst levels (marked red) are those that miss a target.</p>"
               % (STEP * 100))
    out.append("<table><tr><th style='text-align:left'>cohort</th><th>must meet</th>"
               "<th>result</th><th style='text-align:left'>misses</th></tr>")
    for cohort in table:
        results, _ = checks[cohort]
        misses = ["%s (%s)" % (t, d) for t, ok, d in results if not ok]
        must = cohort in SHAPING
        verdict = "<span class='ok'>meets all</span>" if not misses else (
            "<span class='miss'>misses %d</span>" % len(misses))
        out.append("<tr><td style='text-align:left'><a href='#c-%s'>%s</a></td><td>%s</td>"
                   "<td style='white-space:nowrap'>%s</td><td style='text-align:left'>%s</td></tr>" % (
                       e(cohort_name(cohort)), e(cohort_name(cohort)), "yes" if must else "no",
                       verdict, e("; ".join(misses))))
    out.append("</table>")
    for cohort, per_skill in table.items():
        results, worst = checks[cohort]
        out.append("<h2 id='c-%s'>Cohort %s</h2><ul>" % (e(cohort_name(cohort)),
                                                          e(cohort_name(cohort))))
        for target, ok, detail in results:
            out.append("<li><span class='%s'>%s</span> %s: %s</li>" % (
                "ok" if ok else "miss", "met" if ok else "missed", e(target), e(detail)))
        out.append("</ul>")
        out.append(svg_chart("Win rate per level", per_skill, levels, lambda c: c["rate"], 1.0,
                             "%", worst))
        top = max(30.0, max(c["mean_seconds"] for cells in per_skill.values()
                            for c in cells.values()))
        top = 30.0 * int((top + 29.99) // 30)
        out.append(svg_chart("Seconds of play per level (mean of all runs)", per_skill, levels,
                             lambda c: c["mean_seconds"], top, " s", worst))
        head = "".join("<th>won %g</th><th>s %g</th><th>crashes %g</th><th>coins %g</th>"
                       "<th>broken %g</th>" % ((s,) * 5) for s in sorted(per_skill))
        lowest = min(per_skill)
        out.append("<table><tr><th>level</th>%s<th style='text-align:left'>lost on (skill %g)"
                   "</th></tr>" % (head, lowest))
        for l in range(1, levels + 1):
            cells = []
            for s in sorted(per_skill):
                c = per_skill[s].get(l)
                if not c:
                    cells.append("<td></td>" * 5)
                    continue
                cells.append("<td>%d/%d</td><td>%.0f</td><td>%.1f</td><td>%.0f</td>"
                             "<td>%.1f</td>" % (c["won"], c["runs"], c["mean_seconds"],
                                                c["crashes"] / c["runs"], c["coins"] / c["runs"],
                                                c["broken"] / c["runs"]))
            lost = per_skill[lowest].get(l, {}).get("lost_on", {})
            lost_text = ", ".join("%s ×%d" % (k, n) for k, n in
                                  sorted(lost.items(), key=lambda kv: (-kv[1], kv[0]))[:3])
            out.append("<tr%s><td>%d%s</td>%s<td style='text-align:left'>%s</td></tr>" % (
                " class='worst'" if l in worst else "", l, " ✗" if l in worst else "",
                "".join(cells), e(lost_text)))
        out.append("</table>")
    out.append("</body></html>")
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(out))
        f.flush()
        os.fsync(f.fileno())
    os.replace(path + ".tmp", path)


def write_json(path, rows, args, seconds_taken):
    doc = {"levels": args.levels, "seeds": args.seeds, "skills": args.skills,
           "cohorts": args.cohorts, "jobs": args.jobs, "fixed_dt": FIXED_DT,
           "frames_cap": args.frames, "seconds_taken": round(seconds_taken, 1), "runs": rows}
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.flush()
        os.fsync(f.fileno())
    os.replace(path + ".tmp", path)


def write_markdown(path, args, table, checks):
    """The tables for docs/levels.md: targets per cohort, then the default cohort level by level
    (or the first cohort played)."""
    lines = ["| cohort | must meet | misses |", "|---|---|---|"]
    for cohort in table:
        misses = ["%s (%s)" % (t, d) for t, ok, d in checks[cohort][0] if not ok]
        lines.append("| %s | %s | %s |" % (cohort_name(cohort), "yes" if cohort in SHAPING else "no",
                                           "; ".join(misses) if misses else "none"))
    cohort = "" if "" in table else next(iter(table))
    per_skill = table[cohort]
    skills = sorted(per_skill)
    lines += ["", "Cohort %s:" % cohort_name(cohort), "",
              "| level | " + " | ".join("won %g | s %g" % (k, k) for k in skills) + " |",
              "|---|" + "---|---|" * len(skills)]
    for l in range(1, args.levels + 1):
        cells = []
        for k in skills:
            c = per_skill[k].get(l)
            cells.append("%d/%d | %.0f" % (c["won"], c["runs"], c["mean_seconds"]) if c else " | ")
        lines.append("| %d | %s |" % (l, " | ".join(cells)))
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(path + ".tmp", path)


def load_report(args):
    """The rows and settings of an earlier report (--render); a damaged one is named."""
    try:
        with open(args.render, encoding="utf-8") as f:
            doc = json.load(f)
        rows = doc["runs"]
        args.levels, args.seeds, args.jobs = int(doc["levels"]), int(doc["seeds"]), int(doc["jobs"])
        args.skills = sorted(float(k) for k in doc["skills"])
        args.cohorts, args.frames = list(doc["cohorts"]), int(doc["frames_cap"])
        for r in rows:
            for key in ("level", "cohort", "seed", "skill", "outcome"):
                if key not in r:
                    raise KeyError(key)
            if r["cohort"] not in COHORTS:
                raise ValueError("unknown cohort '%s'" % r["cohort"])
        return rows, float(doc.get("seconds_taken", 0.0))
    except (OSError, ValueError, KeyError, TypeError) as e:
        sys.stderr.write("playtest: %s is not a playtest report: %s\n" % (args.render, e))
        return None, 0.0


def main(argv):
    args = parse_args(argv)
    if args.render:
        rows, taken = load_report(args)
        if rows is None:
            return 2
        args.out = os.path.dirname(os.path.abspath(args.render))
    elif not os.access(args.bin, os.X_OK):
        sys.stderr.write("playtest: %s is not built (scripts/playtest.sh builds it)\n" % args.bin)
        return 2
    else:
        rows, taken = run_all(args)
    table = summarise(rows, args.levels, args.skills)
    checks = {c: check(per_skill, args.levels) for c, per_skill in table.items()}
    if not args.render:
        write_json(os.path.join(args.out, "report.json"), rows, args, taken)
    write_html(os.path.join(args.out, "report.html"), args, table, checks, taken, rows)
    write_markdown(os.path.join(args.out, "levels.md"), args, table, checks)
    missing = [c for c in table if c in SHAPING and any(not ok for _, ok, _ in checks[c][0])]
    print("playtest: %d runs in %s; report in %s/report.html" % (len(rows), clock(taken),
                                                                 args.out))
    for c in table:
        misses = [t + " (" + d + ")" for t, ok, d in checks[c][0] if not ok]
        if misses:
            print("  %s misses: %s" % (cohort_name(c), "; ".join(misses)))
    if missing:
        print("playtest: cohorts that must meet the targets and miss: " +
              ", ".join(cohort_name(c) for c in missing))
    return 1 if any(r["outcome"] == "ERROR" for r in rows) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
