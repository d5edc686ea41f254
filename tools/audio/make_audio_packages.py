#!/usr/bin/env python3
"""Sound packages from Debian's data: the interface sounds and the music.

  make_audio_packages.py OUT_DIR [--music DIR] [--sounds DIR]

Writes into OUT_DIR (the build tree's generated content folder):
  SFX/interface_sounds.bundle   the six interface clips (WAVE, 48 kHz)
  Music/<base name>.bundle      one package per track (the Ogg file as is)
  Audio/index.json              both lists with their byte sizes, in order

Interface clips: "button_click" from lomiri-sounds' camera click (CC0),
"button_over" from its camera focus (CC-BY-3.0), "notification" from its
A440 tone (CC0), all converted by sox; "button_click_disabled",
"window_open" and "window_close" are synthesised by sox here. Music: every
Ogg track of singularity-music (Max McCracken, CC-BY-SA-3.0), named
"max_mccracken_-_<title>" so that the player's title rule shows
"Max Mccracken - <Title>".

A package is a zip archive whose first entry is manifest.json (see
platform/storage/ContentPackage.h). Files are written beside their target
and renamed over it, so an interrupted run leaves no half package.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import zipfile

MUSIC_DIR = "/usr/share/games/singularity/music"
SOUNDS_DIR = "/usr/share/sounds/lomiri"
COMPOSER = "max_mccracken"

# Clip name -> sox arguments after the input (None: synthesised, see SYNTH).
FROM_FILES = [
    ("button_over", "camera/focus/camera_focus.ogg"),
    ("button_click", "camera/click/camera_click.ogg"),
    ("notification", "notifications/A440.ogg"),
]
# Synthesised clips: short enveloped tones, quieter than the click.
SYNTH = [
    ("button_click_disabled", ["synth", "0.09", "sine", "170", "fade", "q", "0.003", "0.09", "0.07", "vol", "0.5"]),
    ("window_open", ["synth", "0.22", "sine", "420:880", "fade", "h", "0.02", "0.22", "0.12", "vol", "0.35"]),
    ("window_close", ["synth", "0.22", "sine", "880:420", "fade", "h", "0.02", "0.22", "0.12", "vol", "0.35"]),
]
CLIP_ORDER = ["button_over", "button_click", "button_click_disabled", "window_open", "window_close", "notification"]


def base_name(title):
    """'A New Journey' -> 'max_mccracken_-_a_new_journey' (package-safe)."""
    t = title.lower().replace(" ", "_")
    t = re.sub(r"[^a-z0-9_.+-]", "", t)
    return f"{COMPOSER}_-_{t}"


def write_package(path, assets):
    """assets: list of (name, file name, bytes). Manifest first, then files."""
    manifest = {"format": 1, "assets": [{"name": n, "type": "sound", "file": f} for n, f, _ in assets]}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".pkg-", dir=os.path.dirname(path))
    os.close(fd)
    try:
        with zipfile.ZipFile(tmp, "w", zipfile.ZIP_STORED) as z:
            z.writestr("manifest.json", json.dumps(manifest, indent=1))
            for _, f, data in assets:
                z.writestr(f, data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def sox_wave(args_in, out_args):
    """Runs sox into a 16-bit 48 kHz mono WAVE and returns its bytes."""
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "clip.wav")
        cmd = ["sox", "-D"] + (["-G"] if args_in[0] != "-n" else []) + args_in + ["-r", "48000", "-b", "16", "-c", "1", out] + out_args
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        with open(out, "rb") as f:
            return f.read()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--music", default=MUSIC_DIR)
    ap.add_argument("--sounds", default=SOUNDS_DIR)
    a = ap.parse_args()

    clips = {}
    for name, rel in FROM_FILES:
        src = os.path.join(a.sounds, rel)
        if not os.path.isfile(src):
            sys.exit(f"make_audio_packages: missing {src} (package lomiri-sounds)")
        # Mixed to mono, resampled, trimmed of leading silence.
        clips[name] = sox_wave([src], ["silence", "1", "0.001", "0.2%"])
    for name, synth in SYNTH:
        clips[name] = sox_wave(["-n"], synth)

    index = {"sfx": [], "music": []}
    sfx_rel = "SFX/interface_sounds.bundle"
    write_package(os.path.join(a.out, sfx_rel), [(n, n + ".wav", clips[n]) for n in CLIP_ORDER])
    index["sfx"].append({"path": sfx_rel, "size": os.path.getsize(os.path.join(a.out, sfx_rel))})

    tracks = []
    for root, _, files in os.walk(a.music):
        for f in files:
            if f.lower().endswith(".ogg"):
                tracks.append(os.path.join(root, f))
    if not tracks:
        sys.exit(f"make_audio_packages: no Ogg tracks in {a.music} (package singularity-music)")
    entries = []
    for src in tracks:
        title = os.path.splitext(os.path.basename(src))[0]
        entries.append((base_name(title), title, src))
    entries.sort()
    for base, title, src in entries:
        rel = f"Music/{base}.bundle"
        with open(src, "rb") as f:
            data = f.read()
        write_package(os.path.join(a.out, rel), [(base, base + ".ogg", data)])
        index["music"].append({"path": rel, "size": os.path.getsize(os.path.join(a.out, rel)), "title": title})

    os.makedirs(os.path.join(a.out, "Audio"), exist_ok=True)
    tmp = os.path.join(a.out, "Audio", ".index.json.tmp")
    with open(tmp, "w") as f:
        json.dump(index, f, indent=1)
    os.replace(tmp, os.path.join(a.out, "Audio", "index.json"))
    print(f"make_audio_packages: {len(CLIP_ORDER)} interface clips and {len(entries)} tracks in {a.out}")


if __name__ == "__main__":
    main()
