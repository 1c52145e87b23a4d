#!/usr/bin/env python3
"""Drafts and tunes level files from a plan, for a designer to review.

  tools/leveldraft/draft.py write PLAN.json FIRST LAST     draft the boards of levels FIRST..LAST
  tools/leveldraft/draft.py tune PLAN.json FIRST LAST      set moves and stars from autoplay runs
  tools/leveldraft/draft.py stars PLAN.json FIRST LAST     keep the moves, set the stars again

A plan entry says what a level holds (goal, rows, colours, cubs, power-ups, rocks, ice, wood,
lamps, how hard); `write` draws a mirror-symmetric board of colour clumps from it with its own
seed, `tune` plays it with the game's autoplay under the rules checker (seeds 1..N, three at a
time) and writes moves (from the shots the wins needed) and star scores (from the wins' scores).
"""

import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "assets", "Levels")
GAME = os.path.join(ROOT, "build", "bubblecub")
COLS = 11
PLAY_ROWS = 14  # free rows below the board; the reader wants at least 12
CUB = 7  # a cub of colour c is catalogue index c + 7
POWER = {"fire": 15, "grow": 16, "water": 17, "triple": 18}
WOOD, ICE, ROCK, CENTRE = 19, 21, 22, 23
MODES = {"Top": 0, "Round": 1, "RescuePets": 2}


def width(row):
    return COLS if row % 2 == 0 else COLS - 1


def mirror(row, col):
    return row, width(row) - 1 - col


def neighbours(row, col):
    shift = 0 if row % 2 == 0 else 1
    out = [(row, col - 1), (row, col + 1)]
    for dr in (-1, 1):
        out += [(row + dr, col - 1 + shift), (row + dr, col + shift)]
    return out


def cube(row, col):
    x = col - (row - (row & 1)) // 2
    return x, row, -x - row


def distance(a, b):
    ax, ay, az = cube(*a)
    bx, by, bz = cube(*b)
    return max(abs(ax - bx), abs(ay - by), abs(az - bz))


def cells(rows):
    return [(r, c) for r in range(rows) for c in range(width(r))]


def group(board, start):
    seen, open_ = {start}, [start]
    while open_:
        for n in neighbours(*open_.pop()):
            if n not in seen and board.get(n) == board[start]:
                seen.add(n)
                open_.append(n)
    return seen


def draw(plan, number):
    rng = random.Random(plan.get("seed", number * 7919))
    goal = plan["goal"]
    colours = plan["palette"]
    if goal == "Round":
        radius = plan["radius"]
        centre_row = radius + (radius % 2)
        rows = centre_row + radius + 1
        centre = (centre_row, 5)
        shape = [p for p in cells(rows) if distance(p, centre) <= radius]
    else:
        rows = plan["rows"]
        centre = None
        shape = cells(rows)
    board = {}
    clump = plan.get("clump", 0.55)
    largest = plan.get("group", 4)
    for r, c in shape:
        if (r, c) in board:
            continue
        near = [n for n in neighbours(r, c) if n in board]
        # Grow a neighbour's clump while it is small; else a colour none of the neighbours has.
        small = [board[n] for n in near if len(group(board, n)) < largest]
        fresh = [k for k in colours if k not in {board[n] for n in near}] or colours
        colour = rng.choice(small) if small and rng.random() < clump else rng.choice(fresh)
        board[(r, c)] = colour
        board[mirror(r, c)] = colour
    if centre:
        board[centre] = CENTRE
    place(board, plan, rng, rows, centre)
    return rows, board


def free_cells(board, rng, low, high, centre, keep_top=False):
    spots = [p for p in board if low <= p[0] < high and board[p] <= 6 and p != centre]
    if keep_top:
        spots = [p for p in spots if p[0] > 0]
    spots = [p for p in spots if p[1] <= width(p[0]) // 2]
    rng.shuffle(spots)
    return spots


def put(board, spot, value):
    board[spot] = value
    board[mirror(*spot)] = value


def place(board, plan, rng, rows, centre):
    top = plan["goal"] == "Top"
    # Cubs sit deep in the board, never on its lowest row; half of them share a neighbour's colour.
    for spot in free_cells(board, rng, rows // 3, rows - 1, centre)[: (plan.get("cubs", 0) + 1) // 2]:
        near = [board[n] for n in neighbours(*spot) if board.get(n, 0) in range(1, 7)]
        others = [k for k in plan["palette"] if k not in near] or plan["palette"]
        colour = rng.choice(near) if near and rng.random() < plan.get("easy_cubs", 0.3) else rng.choice(others)
        put(board, spot, CUB + colour)
    for name, count in plan.get("powers", {}).items():
        for spot in free_cells(board, rng, 1, rows, centre)[: (count + 1) // 2]:
            put(board, spot, POWER[name])
    for value, key in ((ROCK, "rocks"), (ICE, "ice"), (WOOD, "wood")):
        count = plan.get(key, 0)
        for spot in free_cells(board, rng, 0, rows - 1, centre, keep_top=top or value == ROCK)[: (count + 1) // 2]:
            put(board, spot, value)


def text(plan, rows, board, moves, stars):
    lamps = plan.get("lamps", [0, 0, 0, 0])
    used = {v for v in board.values() if 1 <= v <= 6}
    lines = [
        "MODE %d" % MODES[plan["goal"]],
        "SIZE %d/%d" % (COLS, rows + PLAY_ROWS),
        "LIMIT 0/%d" % moves,
        "COLOR LIMIT %d" % max(2, len(used)),
        "STARS %d/%d/%d" % tuple(stars),
        "POWERUPS %d/%d/%d/%d" % tuple(lamps),
    ]
    for r in range(rows):
        lines.append(" ".join(str(board.get((r, c), 0)) for c in range(COLS)))
    return "\n".join(lines) + "\n"


def path(number):
    return os.path.join(LEVELS, "%d.txt" % number)


def read(number):
    with open(path(number)) as f:
        lines = f.read().splitlines()
    head = {l.split(" ")[0]: l for l in lines if l[:1].isalpha()}
    body = [l for l in lines if l[:1].isdigit()]
    return head, body


def set_line(number, key, value):
    head, body = read(number)
    head[key] = value
    order = ["MODE", "SIZE", "LIMIT", "COLOR", "STARS", "POWERUPS"]
    with open(path(number), "w") as f:
        f.write("\n".join(head[k] for k in order if k in head) + "\n" + "\n".join(body) + "\n")


def play(number, seed):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([GAME, "--level", str(number), "--headless", "--autoplay", "--seed", str(seed),
                              "--result-json", "--check", "--data-dir", data],
                             capture_output=True, text=True, timeout=300)
    for line in reversed(out.stdout.splitlines()):
        if line.startswith("{"):
            return json.loads(line)
    return {"result": "error", "rule_broken": out.stderr.strip()[-200:]}


def measure(numbers, seeds):
    jobs = [(n, s) for n in numbers for s in range(1, seeds + 1)]
    with ThreadPoolExecutor(3) as pool:
        results = list(pool.map(lambda job: play(*job), jobs))
    runs = {n: [] for n in numbers}
    for (n, _), r in zip(jobs, results):
        runs[n].append(r)
    return runs


def percentile(values, share):
    values = sorted(values)
    return values[min(len(values) - 1, int(share * len(values)))]


def round_to(value, step=50):
    return max(step, int(value // step) * step)


def tune(plans, numbers, seeds):
    # First with room to spare: how many shots does a win take?
    for n in numbers:
        set_line(n, "LIMIT", "LIMIT 0/80")
    runs = measure(numbers, seeds)
    for n in numbers:
        shots = [r["shots"] for r in runs[n] if r.get("result") == "won"]
        if not shots:
            print("level %d: never won with 80 moves" % n)
            continue
        # "ease" is the share of the wins' shot counts the moves must cover, plus a few spare.
        ease = plans[str(n)].get("ease", 0.8)
        spare = plans[str(n)].get("spare", 2)
        set_line(n, "LIMIT", "LIMIT 0/%d" % (percentile(shots, ease) + spare))
    set_stars(numbers, seeds)


def set_stars(numbers, seeds):
    runs = measure(numbers, seeds)
    for n in numbers:
        won = [r for r in runs[n] if r.get("result") == "won"]
        broken = [r for r in runs[n] if r.get("rule_broken")]
        if won:
            scores = [r["score"] for r in won]
            one = round_to(min(scores) * 0.9)
            two = max(one + 50, round_to(percentile(scores, 0.4)))
            three = max(two + 50, round_to(percentile(scores, 0.85)))
            set_line(n, "STARS", "STARS %d/%d/%d" % (one, two, three))
        print("level %2d: %2d/%d won, moves %s, shots %s, broken %d" % (
            n, len(won), seeds, read(n)[0]["LIMIT"], sorted(r["shots"] for r in won), len(broken)))


def main():
    command, plan_file, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    with open(plan_file) as f:
        plans = json.load(f)
    numbers = list(range(first, last + 1))
    if command == "write":
        for n in numbers:
            rows, board = draw(plans[str(n)], n)
            with open(path(n), "w") as f:
                f.write(text(plans[str(n)], rows, board, 60, (100, 200, 300)))
    elif command == "tune":
        tune(plans, numbers, int(os.environ.get("SEEDS", "10")))
    elif command == "stars":
        set_stars(numbers, int(os.environ.get("SEEDS", "10")))


if __name__ == "__main__":
    main()
