#!/usr/bin/env python3
"""Writes the game's flat art as SVG files beside this script, one per sprite or texture name.

The build renders each SVG to a PNG (cmake/KestruneArt.cmake); the SVGs are kept in the
repository, so the build needs only rsvg-convert. Run this again after adding a name to NAMES
or changing a style; every file it writes is overwritten.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

# One palette for everything, so the screens look of a piece.
INK = "#10161f"
PANEL = "#1e2a38"
PANEL_EDGE = "#3b5068"
ACCENT = "#f2a03d"
GREEN = "#3dbe6b"
RED = "#d9534f"
BLUE = "#3d8bf2"
GOLD = "#f5c542"
GEM = "#4dd0e1"
WHITE = "#f4f6f8"
GREY = "#8796a8"

BACKGROUNDS = ["Title_BG", "Lobby_BG", "Notice_BG", "ui_campaign_map"] + [f"Loading_{i}" for i in range(8)]
PANELS = ["panel_dark", "panel_popup", "panel_result", "ui_dim", "ui_tab", "ui_tab_rank",
          "ui_board_attendance", "ui_board_credit", "ui_board_gem", "ui_board_gold", "ui_board_inventory",
          "ui_board_levelup", "ui_board_message", "ui_board_mission", "ui_board_option", "ui_board_randombox",
          "ui_board_rank", "ui_board_reward", "ui_slot_attendance", "ui_slot_frame", "ui_slot_inventory",
          "ui_slot_rank", "ui_slot_rank_own", "ui_slot_select", "ui_slot_store", "ui_slot_weapon",
          "ui_input_field", "ui_slider_track", "ui_toggle_off"]
BUTTONS = ["btn_menu", "btn_OK", "btn_ads", "btn_weapon_change", "ui_button_add", "ui_button_ads",
           "ui_button_arrow_left", "ui_button_arrow_right", "ui_button_attendance", "ui_button_back", "ui_button_buy",
           "ui_button_buy_gem", "ui_button_buy_gold", "ui_button_close", "ui_button_credit", "ui_button_equip",
           "ui_button_exit", "ui_button_gold_pack", "ui_button_main", "ui_button_mission", "ui_button_name",
           "ui_button_no", "ui_button_ok", "ui_button_option", "ui_button_repair", "ui_button_select",
           "ui_button_small", "ui_button_start", "ui_button_video", "ui_button_weapon_change", "ui_button_yes",
           "ui_button_campaign_01", "ui_button_campaign_02", "ui_button_campaign_03", "ui_toggle_on"]
ROUND_BUTTONS = ["btn_fire", "btn_aim", "btn_crouch", "btn_jump", "btn_reload", "btn_pause", "ui_slider_thumb"]
ICONS = ["ui_icon_check", "ui_icon_gem", "ui_icon_gold", "ui_icon_lock", "ui_coin_gem", "ui_coin_gold", "ui_gold",
         "ui_cash", "ui_mark_equip", "ui_mark_new", "ui_mark_new_glow", "ui_headshot", "hud_enemy_icon",
         "ui_Lock_white", "ui_checkbox_enable", "Loading_Spinner", "vfx_campaign_route", "vfx_campaign_select"]
GAUGES = ["hud_hp_bar", "ui_gauge_durability", "ui_gauge_exp", "ui_gauge_stat"]
WEAPON_KINDS = {"Pistol": 3, "Rifle": 4, "Smg": 3, "Shotgun": 5, "Sniper": 2, "Heavy": 4, "Equip": 2}
ITEMS = ["Item_Ammo", "Item_Box", "Item_Enchant", "Item_Grenade", "Item_Magazine", "Item_Medkit", "Item_Stamina"]
PICTURES = ["ui_pic_campaign_01", "ui_pic_campaign_02", "ui_pic_campaign_03", "ui_pic_gem_video", "ui_pic_infinity",
            "ui_pic_infinity_011", "ui_pic_infinity_012", "ui_pic_infinity_013", "ui_pic_randombox"]
CHARACTER_COLOURS = [BLUE, RED, GREEN, ACCENT]


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def gradient(name, top, bottom):
    return (f'<defs><linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')


def seeded(name):
    return sum(ord(c) * (i + 1) for i, c in enumerate(name))


def background(name):
    seed = seeded(name)
    hue_top = ["#24364d", "#2d2440", "#1f3a33", "#3a2a22"][seed % 4]
    towers = []
    x = 0
    while x < 1280:
        w = 60 + (seed * (x + 7)) % 90
        h = 140 + (seed * (x + 13)) % 260
        towers.append(f'<rect x="{x}" y="{720 - h}" width="{w - 8}" height="{h}" fill="{INK}" opacity="0.8"/>')
        x += w
    return svg(1280, 720, gradient("g", hue_top, "#0c1118") + '<rect width="1280" height="720" fill="url(#g)"/>'
               + "".join(towers))


def title_logo(_):
    return svg(800, 200, '<rect x="10" y="40" width="780" height="120" rx="20" fill="#000" opacity="0.35"/>'
               f'<text x="400" y="135" font-family="DejaVu Sans" font-weight="bold" font-size="96" fill="{ACCENT}" '
               f'stroke="{INK}" stroke-width="4" text-anchor="middle">KESTRUNE</text>')


def pain_flash(_):
    return svg(1280, 720, '<defs><radialGradient id="r" cx="0.5" cy="0.5" r="0.7"><stop offset="0.55" '
               'stop-color="#fff" stop-opacity="0"/><stop offset="1" stop-color="#fff" stop-opacity="1"/>'
               '</radialGradient></defs><rect width="1280" height="720" fill="url(#r)"/>')


def panel(name):
    fill, edge, opacity = PANEL, PANEL_EDGE, 0.92
    if name in ("panel_dark", "ui_dim"):
        fill, edge, opacity = "#000000", "#000000", 1
    elif name.endswith("_own") or name in ("ui_slot_select", "ui_toggle_off"):
        edge = ACCENT
    elif name == "ui_input_field":
        fill, edge = "#0c1118", GREY
    elif name == "ui_slider_track":
        fill, edge = "#0c1118", PANEL_EDGE
    return svg(256, 256, f'<rect x="4" y="4" width="248" height="248" rx="18" fill="{fill}" fill-opacity="{opacity}" '
               f'stroke="{edge}" stroke-width="8"/>')


def button_colour(name):
    for word, colour in (("no", RED), ("close", RED), ("exit", RED), ("back", GREY), ("yes", GREEN), ("ok", GREEN),
                         ("OK", GREEN), ("start", GREEN), ("buy", GREEN), ("gem", GEM), ("gold", GOLD),
                         ("ads", BLUE), ("video", BLUE), ("campaign", BLUE), ("on", ACCENT)):
        if re.search(rf"(^|_){word}(_|$)", name):
            return colour
    return ACCENT


def icon_marks(name, size):
    c, s = size / 2, size
    if "close" in name or name.endswith("_no"):
        return (f'<path d="M{c - s * .18} {c - s * .18} L{c + s * .18} {c + s * .18} M{c + s * .18} {c - s * .18} '
                f'L{c - s * .18} {c + s * .18}" stroke="{WHITE}" stroke-width="{s * .07}" stroke-linecap="round"/>')
    if "arrow_left" in name or name.endswith("_back"):
        return f'<path d="M{c + s * .12} {c - s * .2} L{c - s * .15} {c} L{c + s * .12} {c + s * .2}Z" fill="{WHITE}"/>'
    if "arrow_right" in name or "start" in name:
        return f'<path d="M{c - s * .12} {c - s * .2} L{c + s * .15} {c} L{c - s * .12} {c + s * .2}Z" fill="{WHITE}"/>'
    if "video" in name or "ads" in name:
        return f'<path d="M{c - s * .1} {c - s * .14} L{c + s * .14} {c} L{c - s * .1} {c + s * .14}Z" fill="{WHITE}"/>'
    if "add" in name:
        return (f'<path d="M{c} {c - s * .16} V{c + s * .16} M{c - s * .16} {c} H{c + s * .16}" stroke="{WHITE}" '
                f'stroke-width="{s * .07}" stroke-linecap="round"/>')
    return ""


def button(name):
    colour = button_colour(name)
    marks = icon_marks(name, 96)
    shift = f'<g transform="translate({(256 - 96) / 2} 0)">{marks}</g>' if marks else ""
    return svg(256, 96, gradient("g", colour, INK) +
               f'<rect x="4" y="4" width="248" height="88" rx="22" fill="url(#g)" stroke="{WHITE}" '
               f'stroke-opacity="0.5" stroke-width="4"/>' + shift)


def round_button(name):
    c = 64
    marks = {
        "btn_fire": f'<circle cx="{c}" cy="{c}" r="22" fill="none" stroke="{WHITE}" stroke-width="6"/>'
                    f'<path d="M{c} 22 V44 M{c} 84 V106 M22 {c} H44 M84 {c} H106" stroke="{WHITE}" stroke-width="6"/>',
        "btn_aim": f'<circle cx="{c}" cy="{c}" r="30" fill="none" stroke="{WHITE}" stroke-width="5"/>'
                   f'<circle cx="{c}" cy="{c}" r="6" fill="{WHITE}"/>',
        "btn_crouch": f'<path d="M40 52 L{c} 80 L88 52" fill="none" stroke="{WHITE}" stroke-width="10" stroke-linecap="round"/>',
        "btn_jump": f'<path d="M40 76 L{c} 48 L88 76" fill="none" stroke="{WHITE}" stroke-width="10" stroke-linecap="round"/>',
        "btn_reload": f'<path d="M88 64 A24 24 0 1 1 76 43" fill="none" stroke="{WHITE}" stroke-width="8"/>'
                      f'<path d="M70 30 L90 40 L74 54Z" fill="{WHITE}"/>',
        "btn_pause": f'<rect x="44" y="40" width="14" height="48" fill="{WHITE}"/><rect x="70" y="40" width="14" height="48" fill="{WHITE}"/>',
        "ui_slider_thumb": "",
    }[name]
    colour = RED if name == "btn_fire" else ACCENT if name == "ui_slider_thumb" else PANEL
    return svg(128, 128, f'<circle cx="{c}" cy="{c}" r="58" fill="{colour}" fill-opacity="0.85" stroke="{WHITE}" '
               f'stroke-opacity="0.7" stroke-width="6"/>' + marks)


def icon(name):
    c = 64
    if "gem" in name or "cash" in name:
        body = f'<path d="M{c} 12 L112 52 L{c} 116 L16 52Z" fill="{GEM}" stroke="{WHITE}" stroke-width="5"/>'
    elif "gold" in name or "coin" in name:
        body = (f'<circle cx="{c}" cy="{c}" r="50" fill="{GOLD}" stroke="#a97f16" stroke-width="8"/>'
                f'<circle cx="{c}" cy="{c}" r="28" fill="none" stroke="#a97f16" stroke-width="5"/>')
    elif "lock" in name.lower():
        colour = WHITE if "white" in name else GREY
        body = (f'<path d="M40 58 V42 A24 24 0 0 1 88 42 V58" fill="none" stroke="{colour}" stroke-width="10"/>'
                f'<rect x="28" y="56" width="72" height="58" rx="10" fill="{colour}"/>')
    elif "check" in name:
        body = f'<path d="M22 66 L52 96 L106 32" fill="none" stroke="{GREEN}" stroke-width="16" stroke-linecap="round"/>'
    elif "equip" in name:
        body = f'<rect x="14" y="34" width="100" height="60" rx="12" fill="{GREEN}"/><text x="{c}" y="76" font-family="DejaVu Sans" font-size="30" font-weight="bold" fill="{WHITE}" text-anchor="middle">E</text>'
    elif "new" in name:
        glow = f'<circle cx="{c}" cy="{c}" r="60" fill="{ACCENT}" opacity="0.4"/>' if "glow" in name else ""
        body = glow + f'<circle cx="{c}" cy="{c}" r="40" fill="{RED}"/><text x="{c}" y="76" font-family="DejaVu Sans" font-size="34" font-weight="bold" fill="{WHITE}" text-anchor="middle">N</text>'
    elif "headshot" in name or "enemy" in name:
        body = (f'<circle cx="{c}" cy="{c}" r="44" fill="none" stroke="{RED}" stroke-width="8"/>'
                f'<circle cx="{c}" cy="58" r="16" fill="{WHITE}"/><rect x="44" y="76" width="40" height="20" rx="8" fill="{WHITE}"/>')
    elif "Spinner" in name:
        body = f'<circle cx="{c}" cy="{c}" r="44" fill="none" stroke="{WHITE}" stroke-width="12" stroke-dasharray="200 80"/>'
    else:  # the campaign map's route and selection marks
        body = f'<circle cx="{c}" cy="{c}" r="50" fill="{ACCENT}" opacity="0.35"/><circle cx="{c}" cy="{c}" r="22" fill="{ACCENT}"/>'
    return svg(128, 128, body)


def gauge(name):
    colour = {"hud_hp_bar": RED, "ui_gauge_durability": GREEN, "ui_gauge_exp": BLUE}.get(name, ACCENT)
    return svg(256, 32, gradient("g", colour, INK) + '<rect x="2" y="2" width="252" height="28" rx="6" fill="url(#g)" '
               f'stroke="{WHITE}" stroke-opacity="0.4" stroke-width="2"/>')


def gun(kind, number):
    body_length = {"Pistol": 110, "Smg": 150, "Rifle": 200, "Shotgun": 210, "Sniper": 230, "Heavy": 220}.get(kind, 0)
    shade = ["#5b6673", "#6f5b45", "#44525e", "#60705a", "#505050"][number % 5]
    if kind == "Equip":
        return svg(256, 128, f'<ellipse cx="128" cy="72" rx="38" ry="44" fill="#4d5b3a" stroke="{INK}" stroke-width="6"/>'
                   f'<rect x="112" y="14" width="32" height="22" rx="4" fill="{GREY}"/>'
                   f'<path d="M144 22 Q176 20 176 48" fill="none" stroke="{GREY}" stroke-width="6"/>')
    x0 = 128 - body_length / 2
    barrel = f'<rect x="{x0 + body_length - 10}" y="46" width="{30 + number * 4}" height="10" fill="{INK}"/>'
    stock = "" if kind == "Pistol" else f'<path d="M{x0} 48 L{x0 - 20} 54 L{x0 - 20} 84 L{x0 + 24} 70Z" fill="{shade}" stroke="{INK}" stroke-width="4"/>'
    grip = f'<path d="M{x0 + 30} 66 L{x0 + 22} 108 L{x0 + 44} 108 L{x0 + 52} 66Z" fill="{shade}" stroke="{INK}" stroke-width="4"/>'
    magazine = "" if kind in ("Pistol", "Shotgun") else f'<rect x="{x0 + body_length * .45}" y="64" width="18" height="{34 + number * 3}" fill="{INK}"/>'
    scope = f'<rect x="{x0 + body_length * .35}" y="24" width="70" height="14" rx="6" fill="{INK}"/>' if kind in ("Sniper", "Rifle") else ""
    return svg(256, 128, stock + grip + magazine + scope +
               f'<rect x="{x0}" y="40" width="{body_length}" height="28" rx="6" fill="{shade}" stroke="{INK}" stroke-width="4"/>'
               + barrel)


def item(name):
    colour = {"Item_Medkit": RED, "Item_Stamina": GREEN, "Item_Enchant": GEM, "Item_Box": ACCENT}.get(name, GREY)
    mark = {"Item_Medkit": '<path d="M64 36 V92 M36 64 H92" stroke="#fff" stroke-width="14"/>',
            "Item_Grenade": '<circle cx="64" cy="70" r="30" fill="#4d5b3a"/>',
            "Item_Ammo": '<rect x="44" y="36" width="12" height="56" rx="5" fill="#c9a227"/><rect x="72" y="36" width="12" height="56" rx="5" fill="#c9a227"/>',
            "Item_Magazine": '<path d="M50 32 H78 L84 96 H56Z" fill="#222"/>'}.get(name, "")
    return svg(128, 128, f'<rect x="8" y="8" width="112" height="112" rx="18" fill="{colour}" stroke="{WHITE}" '
               f'stroke-width="5"/>' + mark)


def character(name):
    number = int(name[-1])
    colour = CHARACTER_COLOURS[(number - 1) % 4]
    return svg(256, 320, gradient("g", PANEL, INK) + '<rect width="256" height="320" rx="16" fill="url(#g)"/>'
               f'<circle cx="128" cy="96" r="48" fill="#e0b48a"/><path d="M80 80 Q128 20 176 80Z" fill="{INK}"/>'
               f'<path d="M40 320 Q40 170 128 160 Q216 170 216 320Z" fill="{colour}"/>')


def picture(name):
    seed = seeded(name)
    sky = ["#3d6f9e", "#7a4b3a", "#3b6d4f", "#58507a"][seed % 4]
    return svg(320, 160, gradient("g", sky, INK) + '<rect width="320" height="160" rx="10" fill="url(#g)"/>'
               f'<path d="M0 160 L70 90 L120 130 L190 60 L260 120 L320 80 V160Z" fill="{INK}"/>'
               f'<circle cx="260" cy="40" r="18" fill="{GOLD}" opacity="0.8"/>')


def empty(_):
    return svg(128, 128, f'<rect x="6" y="6" width="116" height="116" rx="14" fill="none" stroke="{GREY}" '
               'stroke-opacity="0.6" stroke-width="4" stroke-dasharray="12 8"/>')


def crosshair(_):
    # Four ticks about an open centre, dark-edged so they show on bright walls and dark ones.
    ticks = "M32 4 V22 M32 42 V60 M4 32 H22 M42 32 H60"
    return svg(64, 64, f'<path d="{ticks}" stroke="{INK}" stroke-opacity="0.6" stroke-width="7" stroke-linecap="round"/>'
               f'<path d="{ticks}" stroke="{WHITE}" stroke-width="3" stroke-linecap="round"/>')


def every_name():
    art = {}
    art.update({n: background for n in BACKGROUNDS})
    art.update({"Title_Logo": title_logo, "painflash": pain_flash, "empty": empty, "hud_crosshair": crosshair})
    art.update({n: panel for n in PANELS})
    art.update({n: button for n in BUTTONS})
    art.update({n: round_button for n in ROUND_BUTTONS})
    art.update({n: icon for n in ICONS})
    art.update({n: gauge for n in GAUGES})
    art.update({n: item for n in ITEMS})
    art.update({n: picture for n in PICTURES})
    for kind, count in WEAPON_KINDS.items():
        for number in range(1, count + 1):
            for name in (f"{kind}_{number:02d}", f"Gun_{kind}_{number:02d}"):
                art[name] = lambda _, k=kind, n=number: gun(k, n)
    for number in range(1, 5):
        for name in (f"Char_0{number}", f"Char_Model_0{number}", f"Mission_End_Char_0{number}"):
            art[name] = character
    return art


def main():
    for name, draw in sorted(every_name().items()):
        with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(draw(name))


if __name__ == "__main__":
    main()
