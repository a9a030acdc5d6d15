#!/usr/bin/env python3
"""Writes the level select's snapshots (content/ui/screens/levels/<level>.svg): for each level a small
scene of its place (a room, the beach, the garden, the sky) with the props its prank turns on, taken
from the props' own drawings. Run it again after changing a prop or the list below."""
import re
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROPS = ROOT / "content" / "props"
OUT = ROOT / "content" / "ui" / "screens" / "levels"
SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", XLINK)
W, H = 400, 300
OUTLINE = "#2b2135"

# Places: the back of each snapshot.
def room(wall, stripe, floor):
    return (f'<rect width="{W}" height="{H}" fill="{wall}"/>'
            + "".join(f'<rect x="{x}" width="20" height="{H}" fill="{stripe}"/>' for x in range(0, W, 40))
            + f'<rect y="186" width="{W}" height="22" fill="#efe2c4"/><path d="M0 186H{W}M0 208H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            + f'<rect y="208" width="{W}" height="{H - 208}" fill="{floor}"/><path d="M0 248H{W}" stroke="#8c5430" stroke-width="3"/>')

def beach():
    return (f'<rect width="{W}" height="{H}" fill="#9fd3e6"/><circle cx="330" cy="60" r="30" fill="#f9ce1e" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect y="150" width="{W}" height="60" fill="#3f8fb0"/><path d="M0 150H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M20 170q20-8 40 0M140 186q20-8 40 0M280 168q20-8 40 0" fill="none" stroke="#d7eef5" stroke-width="4"/>'
            f'<path d="M0 210q200-24 {W} 0V{H}H0z" fill="#f2d49b" stroke="{OUTLINE}" stroke-width="4"/>')

def deck():
    return (f'<rect width="{W}" height="{H}" fill="#9fd3e6"/><rect y="120" width="{W}" height="80" fill="#3f8fb0"/>'
            f'<path d="M0 120H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect y="200" width="{W}" height="{H - 200}" fill="#c98a52"/><path d="M0 200H{W}M0 240H{W}M0 280H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M0 178H{W}M0 200" stroke="#fff8e8" stroke-width="8"/><path d="M40 178V200M120 178V200M200 178V200M280 178V200M360 178V200" stroke="#fff8e8" stroke-width="6"/>')

def garden():
    return (f'<rect width="{W}" height="{H}" fill="#a9dcef"/><circle cx="70" cy="56" r="26" fill="#f9ce1e" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M0 170q120-40 240-10t160-6V{H}H0z" fill="#7fbf6a" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M0 220H{W}" stroke="#6aa858" stroke-width="6"/>'
            + "".join(f'<rect x="{x}" y="150" width="14" height="60" rx="4" fill="#fff8e8" stroke="{OUTLINE}" stroke-width="3"/>' for x in range(250, W, 30)))

def sky():
    return (f'<rect width="{W}" height="{H}" fill="#8ecbe8"/>'
            + "".join(f'<path d="M{x} {y}q10-24 34-16 14-20 36-4 24 0 22 20H{x - 6}q-14-2 6-0z" fill="#fff8e8" stroke="{OUTLINE}" stroke-width="4"/>' for x, y in ((40, 80), (250, 50), (160, 200), (310, 230)))
            + f'<path d="M0 {H}q200-40 {W} 0" fill="#7fbf6a" stroke="{OUTLINE}" stroke-width="4"/>')

def temple():
    return (f'<rect width="{W}" height="{H}" fill="#f2c6a0"/><rect y="200" width="{W}" height="{H - 200}" fill="#a8553a"/>'
            f'<path d="M0 200H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M60 200V60M340 200V60" stroke="#cf5f25" stroke-width="22"/><path d="M30 60H370M40 84H360" stroke="{OUTLINE}" stroke-width="10"/>'
            f'<circle cx="200" cy="120" r="46" fill="#f9ce1e" stroke="{OUTLINE}" stroke-width="6"/><circle cx="200" cy="120" r="18" fill="#f2a33a" stroke="{OUTLINE}" stroke-width="4"/>')

def balcony():
    return (f'<rect width="{W}" height="{H}" fill="#a9dcef"/><circle cx="330" cy="56" r="26" fill="#f9ce1e" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect y="262" width="{W}" height="{H - 262}" fill="#c98a52"/><path d="M0 262H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M0 200H{W}" stroke="{OUTLINE}" stroke-width="10"/><path d="M0 200H{W}" stroke="#fff8e8" stroke-width="4"/>'
            + "".join(f'<path d="M{x} 200V262" stroke="{OUTLINE}" stroke-width="6"/>' for x in range(10, W, 36)))

def citywall():
    return (f'<rect width="{W}" height="{H}" fill="#bfe4f2"/><circle cx="352" cy="58" r="24" fill="#f7d54a" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M0 150q100-40 200-10t200-14V{H}H0z" fill="#a9d49b" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect y="170" width="{W}" height="92" fill="#d8b98a"/>'
            + "".join(f'<rect x="{x}" y="146" width="44" height="26" fill="#d8b98a" stroke="{OUTLINE}" stroke-width="4"/>' for x in range(8, W, 80))
            + f'<path d="M0 170H{W}" stroke="{OUTLINE}" stroke-width="4"/><path d="M0 200H{W}M0 230H{W}M60 170v30M180 170v30M300 170v30M120 200v30M240 200v30M360 200v30" stroke="#b99668" stroke-width="4"/>'
            f'<rect y="262" width="{W}" height="{H - 262}" fill="#c7a070"/><path d="M0 262H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M0 30Q200 80 {W} 30" fill="none" stroke="{OUTLINE}" stroke-width="3"/>'
            + "".join(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="12" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>' for x, y, c in ((50, 50, "#e8546b"), (130, 64, "#f2b84b"), (210, 66, "#e8546b"), (290, 56, "#3f8fc6"))))

def bazaar():
    return (f'<rect width="{W}" height="{H}" fill="#8ecbe8"/><circle cx="60" cy="52" r="24" fill="#f9ce1e" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M150 150q0-70 60-80 60 10 60 80z" fill="#f4ecdf" stroke="{OUTLINE}" stroke-width="4"/><circle cx="210" cy="62" r="6" fill="#f2b84b" stroke="{OUTLINE}" stroke-width="3"/>'
            + "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{180 - y}" fill="#e9c9a0" stroke="#b79a7a" stroke-width="3"/>' for x, y, w in ((0, 110, 90), (90, 130, 70), (270, 120, 80), (350, 100, 50)))
            + f'<rect y="150" width="{W}" height="112" fill="#e4b77e"/><path d="M0 150H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            + "".join(f'<rect x="{x}" y="134" width="24" height="18" fill="#e4b77e" stroke="{OUTLINE}" stroke-width="3"/>' for x in range(10, W, 48))
            + f'<path d="M0 24Q200 70 {W} 24" fill="none" stroke="{OUTLINE}" stroke-width="3"/>'
            + "".join(f'<path d="M{x - 8} {y}h16l-8 16z" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>' for x, y, c in ((60, 36, "#e0553f"), (130, 44, "#f2b84b"), (200, 47, "#4fa55a"), (270, 44, "#3f8fc6"), (340, 36, "#e8546b")))
            + f'<rect y="262" width="{W}" height="{H - 262}" fill="#c98f5a"/><path d="M0 262H{W}" stroke="{OUTLINE}" stroke-width="4"/>')

def canyon():
    return (f'<rect width="{W}" height="{H}" fill="#f6d9a8"/><rect width="{W}" height="70" fill="#bfe4f2"/>'
            f'<circle cx="340" cy="50" r="24" fill="#f7d54a" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M0 200V120H60L80 80H170L190 130H250L270 60H330L350 110H{W}V200z" fill="#e7a77e" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M90 100h70M280 80h40" stroke="#d28c62" stroke-width="4"/>'
            f'<rect y="200" width="{W}" height="62" fill="#d9825a"/><path d="M0 200H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M0 230H{W}" stroke="#c06a45" stroke-width="4"/>'
            f'<rect y="262" width="{W}" height="{H - 262}" fill="#ecc28a"/><path d="M0 262H{W}" stroke="{OUTLINE}" stroke-width="4"/>')

def cove():
    return (f'<rect width="{W}" height="{H}" fill="#ffd9a8"/><circle cx="330" cy="60" r="30" fill="#ffb35c" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M120 150q40-34 80-30 40 4 50 30z" fill="#6a9a58" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect y="150" width="{W}" height="60" fill="#2f8f9a"/><path d="M0 150H{W}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M20 170q20-8 40 0M140 186q20-8 40 0M280 168q20-8 40 0" fill="none" stroke="#9fe0d8" stroke-width="4"/>'
            f'<path d="M0 210q200-24 {W} 0V{H}H0z" fill="#efc98e" stroke="{OUTLINE}" stroke-width="4"/>')

PLACES = {
    "lounge": lambda: room("#6f9c92", "#79a79c", "#b8743e"),
    "kitchen": lambda: room("#f3d9a4", "#f7e3b8", "#8fb8a8"),
    "bath": lambda: room("#bcd9e0", "#c9e2e8", "#86b3a8"),
    "bedroom": lambda: room("#b7a3c9", "#c2b0d2", "#b8743e"),
    "hall": lambda: room("#e7b98f", "#eec6a0", "#9c6a44"),
    "cellar": lambda: room("#8d8390", "#978d9a", "#6b5f63"),
    "balcony": balcony, "bazaar": bazaar, "beach": beach, "canyon": canyon, "cove": cove, "citywall": citywall, "deck": deck, "garden": garden, "sky": sky, "temple": temple,
}

# Level: its place and the props in the picture, each (prop, x of its bottom centre, width), and for a
# prop on the wall or on another, its height above the floor.
LEVELS = {
    "level_peep": ("hall", [("curtain", 250, 200), ("plant", 90, 90)]),
    "level_sofa": ("lounge", [("sofa", 200, 260)]),
    "level_aboard": ("deck", [("captncap#captncap_manip", 70, 70), ("buffet", 200, 170), ("reling#reling_open", 335, 110)]),
    "level_suntan": ("balcony", [("sunshade", 110, 170), ("deckchair", 230, 150), ("suncream", 330, 40)]),
    "level_shot": ("deck", [("dynamitebag", 44, 64), ("launchramp#ramp_fifi1", 150, 230), ("pillowlounger#lounger_sleep", 318, 180)]),
    "level_piano": ("lounge", [("grandpiano", 200, 330)]),
    "level_overboard": ("deck", [("deckwc#deckwc_used", 52, 76), ("prawnplatter#prawnplatter_manip", 142, 100), ("fishingrod#fishingrod_manip", 232, 110), ("kidplay#kidplay_manip", 330, 150)]),
    "level_pie": ("kitchen", [("applepie", 150, 170), ("creamcan#whippedcream", 270, 44), ("aftershave", 330, 40)]),
    "level_action": ("canyon", [("idolthrone#idolthrone_full", 95, 150), ("traphands#traphands_clap", 95, 200),
                                ("sleepybull#sleepybull_charge", 290, 200)]),
    "level_pig": ("hall", [("pigcage#pig", 170, 220), ("babybottle", 320, 36)]),
    "level_eaten": ("canyon", [("carnivore#carnivore_bigmanip", 90, 140), ("tortillastand#tortillastand_sharp_tequila", 280, 200)]),
    "level_mail": ("kitchen", [("cake", 160, 170), ("candlebox", 300, 96)]),
    "level_occupied": ("citywall", [("festivalstage#festivalstage_sparks", 125, 240), ("generator#generator_manip", 278, 76), ("privy", 352, 92)]),
    "level_gong": ("citywall", [("gong#gong_manip", 90, 130), ("gongplayer", 178, 64), ("rickshaw", 300, 190)]),
    "level_bath": ("bath", [("bathtub", 200, 270)]),
    "level_enlightenment": ("beach", [("deckchair#deckchair_urchin", 85, 130), ("elephant", 215, 170), ("dogbed#dogbed_fifi_bone", 340, 110)]),
    "level_fitness": ("lounge", [("hometrainer", 110, 150), ("trampoline", 250, 190), ("barbell", 345, 100)]),
    "level_darling": ("beach", [("poolawning", 110, 170), ("poolboard#divingboard_spring", 310, 150), ("sandcastle#sandcastle_crayfish", 205, 90), ("conch", 60, 50)]),
    "level_hunter": ("lounge", [("gramophone#gramophone_play", 95, 150), ("antlerrack", 285, 180, 132),
                                ("huntingrifle", 285, 170, 154), ("nightstand", 285, 80), ("huntinghat", 285, 84, 78)]),
    "level_covert": ("cove", [("rushmat#rushmat_crayfish", 95, 170), ("archbridge#archbridge_sawn", 245, 150), ("beachtoy#toyshark", 350, 80)]),
    "level_laundry": ("cellar", [("washer#washer_wine", 105, 150), ("tumbledrier", 250, 150), ("laundryhamper", 352, 84)]),
    "level_art": ("lounge", [("easel#easel_done", 100, 120), ("statue", 215, 110), ("potterswheel#potterswheel_vase", 325, 130)]),
    "level_tarvo": ("cove", [("pingpongtable#pingpong_egg", 100, 190), ("waterski#waterski_nailed", 205, 110),
                             ("beachrocket#beachrocket_rope", 275, 56), ("sandlion#sandlion_iron", 345, 100)]),
    "level_barbecue": ("balcony", [("barbecue#barbecue_fire", 130, 190), ("tomatoplant#tomatoplant_monster", 300, 150)]),
    "level_ambition": ("bazaar", [("firefakir#firefakir_blaze", 120, 230), ("holycow#holycow_loose_tail", 300, 170), ("cowpat", 205, 40)]),
    "level_diy": ("cellar", [("stoolparts", 95, 130), ("anglegrinder", 215, 125), ("ladder", 330, 100)]),
    "level_clouds": ("bazaar", [("flutefakir_balloon#flutefakir_balloon_play", 80, 130), ("flyingboard#flyingboard_mid", 190, 120), ("seesaw#seesaw_shovel", 315, 160)]),
    "level_panic": ("deck", [("shipwheel#shipwheel_fish", 105, 160), ("grogmug#grogmug_pills", 205, 56),
                            ("pillowlounger#lounger_sleep", 315, 160)]),
}
GROUND = {"beach": 250, "cove": 250, "deck": 262, "garden": 262, "sky": 292, "temple": 262}

count = 0

def prop_svg(name, cx, width, ground):
    """The prop's intact drawing (its element of its own name, or "kind#look") scaled to `width`, standing
    on `ground`."""
    global count
    count += 1
    name, _, look = name.partition("#")
    tree = ET.parse(PROPS / f"{name}.svg")
    name = look or name
    root = tree.getroot()
    vb = [float(v) for v in root.get("viewBox").split()]
    keep = [el for el in root if el.tag == f"{{{SVG}}}defs" or el.get("id") == name]
    text = "".join(ET.tostring(el, encoding="unicode") for el in keep)
    # Ids made unique inside the snapshot.
    prefix = f"p{count}-"
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)
    height = width * vb[3] / vb[2]
    attrs = " ".join(f'{k}="{v}"' for k, v in root.attrib.items() if k in ("stroke", "stroke-width", "stroke-linejoin", "stroke-linecap"))
    return (f'<svg x="{cx - width / 2:.1f}" y="{ground - height:.1f}" width="{width:.1f}" height="{height:.1f}" '
            f'viewBox="{root.get("viewBox")}" {attrs}>{text}</svg>')

OUT.mkdir(parents=True, exist_ok=True)
for level, (place, props) in LEVELS.items():
    ground = GROUND.get(place, 262)
    body = PLACES[place]() + "".join(prop_svg(p, x, w, ground - (lift[0] if lift else 0)) for p, x, w, *lift in props)
    svg = (f'<svg xmlns="{SVG}" xmlns:xlink="{XLINK}" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
           f'  <!-- The snapshot of {level} on the level select screen, made by scripts/level-photos.py. -->\n'
           f'  {body}\n</svg>\n')
    (OUT / f"{level}.svg").write_text(svg)
print(f"{len(LEVELS)} snapshots in {OUT.relative_to(ROOT)}")
