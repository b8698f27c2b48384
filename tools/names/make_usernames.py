#!/usr/bin/env python3
"""Writes content/usernames.json: the nicknames of the generated leaderboard
players, made from our own word lists with a fixed seed so the file is the
same on every run.

    tools/names/make_usernames.py [COUNT]   (default 320)
"""
import json
import pathlib
import random
import sys

FIRST = """Iron Neon Silent Rapid Lucky Shadow Crimson Frost Solar Turbo Velvet Rusty Brave Quiet Wild Golden
Static Cosmic Lazy Sneaky Mighty Tiny Atomic Stormy Amber Copper Hollow Jolly Lunar Nimble Pixel Rocket Salty
Smoky Sunny Tidal Urban Violet Windy Zesty Cobalt Dusty Electric Fuzzy Gritty Hazy Icy Jade Kinetic Mellow
Noble Orbit Plasma Quartz Rebel Sonic Thunder Ultra Vivid Wired""".split()
SECOND = """Falcon Moth Badger Comet Otter Tiger Raven Fox Panda Wolf Hawk Lynx Cobra Gecko Mole Bison Crane
Puma Shark Viper Yak Heron Koala Lemur Mantis Newt Okapi Quokka Rhino Sloth Tapir Walrus Dingo Eagle Ferret
Gibbon Hornet Ibis Jackal Kestrel Llama Marten Narwhal Ocelot Pelican Robin Stork Toucan Urchin Vulture Wombat
Beetle Cricket Drake Golem Knight Ranger Pilot Driver""".split()


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 320
    rng = random.Random(20261224)
    names = []
    seen = set()
    while len(names) < count:
        name = rng.choice(FIRST) + rng.choice(SECOND)
        style = rng.random()
        if style < 0.35:
            name += str(rng.randint(1, 99))
        elif style < 0.45:
            name = name.lower()
        elif style < 0.55:
            name = name + "_" + rng.choice(["x", "pro", "go", "hq", "yo"])
        if name not in seen:
            seen.add(name)
            names.append(name)
    out = pathlib.Path(__file__).resolve().parents[2] / "content" / "usernames.json"
    out.write_text(json.dumps({"username": names}, ensure_ascii=False, indent=0) + "\n")
    print(f"wrote {len(names)} nicknames to {out}")


if __name__ == "__main__":
    main()
