#!/usr/bin/env python3
"""Kills the real game while it saves, then restarts it as a player would.

Each trial puts an old pair in slot 0, starts the game in the town (QM_SCENE=2, record
backend, virtual clock) and saves the new party over it; it is killed at a random moment
after Save0.csv.tmp appears. A first restart only reads the slot list (the load screen); the
slot must then be the old pair or the new one, each file of it from the same save, with no
other file in Data/Player. A second restart loads the slot and saves it again, and the same
is checked. Usage: tests/save_kill_trial.py BIN_FOLDER QMDATA [KILLS]
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

bin_src, qmdata = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
kills = int(sys.argv[3]) if len(sys.argv) > 3 else 50
work = tempfile.mkdtemp(prefix="qm-kill-")
bin_dir = os.path.join(work, "bin")
shutil.copytree(bin_src, bin_dir, ignore=shutil.ignore_patterns("Save*", "Config.txt"))
player = os.path.join(bin_dir, "Data", "Player")
keys = os.path.join(work, "keys")


def script(name, lines):
    path = os.path.join(keys, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


os.makedirs(keys)
downs = [f"{f} DOWN tap" for f in range(40, 100, 10)]
SAVE = script("save", downs + ["100 RETURN tap", "120 RETURN tap", "140 RETURN tap"])
RESAVE = script("resave", ["60 RETURN tap", "80 RETURN tap"] + [f"{f} DOWN tap" for f in range(160, 220, 10)] +
                ["220 RETURN tap", "240 RETURN tap", "260 RETURN tap"])
env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", SDL_AUDIODRIVER="dummy", QM_VIDEO="record", QM_CLOCK="virtual")


def game(scene, frames, key_file=None):
    e = dict(env, QM_SCENE=str(scene), QM_FRAMES=str(frames))
    if key_file:
        e["QM_INPUT"] = key_file
    return subprocess.Popen(["./QuillmarchV2"], cwd=bin_dir, env=e, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def level(path, record_fields):
    text = subprocess.run([qmdata, "decrypt", path], capture_output=True, text=True).stdout.split("\n")
    return record_fields(text)


def pair():
    """(levels of the full save's members at their highest, the summary's level)."""
    save = level(os.path.join(player, "Save0.csv"), lambda t: max(int(t[i].split(",")[6]) for i in range(3)))
    info = level(os.path.join(player, "SaveInfo0.csv"), lambda t: int(t[0].split(",")[6]))
    return save, info


def check(when):
    left = sorted(os.listdir(player))
    assert left == ["NewPlayer.csv", "Save0.csv", "SaveInfo0.csv", "TutorialPlayer.csv"], f"{when}: {left}"
    save, info = pair()
    assert save == info, f"{when}: a full save of level {save} under a summary of level {info}"
    return save


# The old pair: the new party at level 1 saved, its leader raised to 5 in both files.
game(2, 160, SAVE).wait()
old_pair = os.path.join(work, "old")
os.makedirs(old_pair)
for name, line in (("Save0.csv", 0), ("SaveInfo0.csv", 0)):
    text = subprocess.run([qmdata, "decrypt", os.path.join(player, name)], capture_output=True, text=True).stdout
    lines = text.split("\n")
    fields = lines[line].split(",")
    fields[6] = "5"
    lines[line] = ",".join(fields)
    plain = os.path.join(work, name + ".txt")
    with open(plain, "w") as f:
        f.write("\n".join(lines).rstrip("\n") + "\n")
    subprocess.run([qmdata, "encrypt", plain, os.path.join(old_pair, name)], check=True)


def reset():
    for name in os.listdir(player):
        if name.startswith("Save"):
            os.remove(os.path.join(player, name))
    for name in ("Save0.csv", "SaveInfo0.csv"):
        shutil.copy(os.path.join(old_pair, name), player)


def save_run(delay):
    """Saves the new party over the old pair; killed `delay` s after the first temporary file
    appears (None: left to finish). Returns the seconds from that file to the save's end."""
    temp = os.path.join(player, "Save0.csv.tmp")
    proc = game(2, 160, SAVE)
    appeared = None
    while proc.poll() is None:
        if appeared is None and os.path.exists(temp):
            appeared = time.monotonic()
            if delay is not None:
                time.sleep(delay)
                proc.send_signal(signal.SIGKILL)
                proc.wait()
                return 0.0
        if appeared is not None and not any(n.endswith(".tmp") for n in os.listdir(player)):
            span = time.monotonic() - appeared
            proc.wait()
            return span
    return 0.0


spans = []
for _ in range(3):
    reset()
    spans.append(save_run(None))
span = max(spans)
random.seed(20240611)
counts = {"old": 0, "new": 0, "between": 0, "undo": 0, "finished": 0}
for trial in range(kills):
    reset()
    save_run(random.uniform(0, span * 1.2))
    left = os.listdir(player)
    if "SaveInfo0.csv.tmp" in left and "Save0.csv.tmp" not in left:
        counts["between"] += 1
    elif "Save0.csv.tmp" in left:
        counts["undo"] += 1
    else:
        counts["finished"] += 1
    game(6, 3).wait()  # the load screen reads the slot list
    now = check(f"trial {trial}, after the slot list")
    counts["new" if now == 1 else "old"] += 1
    game(6, 280, RESAVE).wait()  # loads the slot and saves it again
    assert check(f"trial {trial}, after the second save") == now
print(f"{kills} kills, a save {span * 1000:.1f} ms from its first temporary file: "
      f"{counts['new']} left the new pair, {counts['old']} the old; before the restart "
      f"{counts['between']} were cut between the renames, {counts['undo']} had a replace to undo, "
      f"{counts['finished']} nothing left over")
shutil.rmtree(work)
