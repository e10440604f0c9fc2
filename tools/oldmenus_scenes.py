#!/usr/bin/env python3
"""Writes the scenes of the older menus (assets/scenes/TitleMenu.json, LevelBoard.json,
LevelCarousel.json, LevelMap.json, ItemSelection.json, RankingBoard.json).

The scene files are the source the game loads; this script is how they were laid out, kept so
a layout change stays one edit. Level titles come from the level selection's story cards.
Run from the repository root: python3 tools/oldmenus_scenes.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")

# Colours of the game's menus.
NAVY = [0.02, 0.1, 0.2, 0.78]
CARD = [0.95, 0.98, 0.99, 1]
INK = [0.07, 0.17, 0.26, 1]
GOLD = [1.0, 0.72, 0.15, 1]
TEAL = [0.1, 0.55, 0.7, 1]
CORAL = [0.96, 0.42, 0.31, 1]
WHITE = [1, 1, 1, 1]
SHADE = [0.01, 0.05, 0.1, 0.94]  # loading panels cover the menu
LEVEL_COLORS = [
    [0.12, 0.55, 0.75, 1], [0.1, 0.62, 0.6, 1], [0.2, 0.5, 0.8, 1], [0.16, 0.6, 0.45, 1],
    [0.55, 0.38, 0.7, 1], [0.75, 0.45, 0.2, 1], [0.2, 0.45, 0.7, 1], [0.1, 0.58, 0.55, 1],
    [0.62, 0.35, 0.45, 1], [0.3, 0.35, 0.6, 1], [0.15, 0.5, 0.65, 1], [0.45, 0.5, 0.2, 1],
]
# Marker pictures of levels 1 to 10 (sprite ids of the marker's collection).
MARKER_PICTURES = [16, 24, 20, 21, 18, 22, 19, 17, 15, 23]
# Icon ids of the built-in sheet used as sprite frames.
STAR, STAR_EMPTY = 3, 4


def level_titles():
    with open(os.path.join(SCENES, "LevelSelection.json")) as f:
        scene = json.load(f)
    titles = {}

    def walk(o, path):
        for c in o.get("components", []):
            if c["type"] == "Text" and path.endswith("/Header/Title") and "/Story" in path:
                n = int(path.split("/Story")[1].split("/")[0])
                titles[n] = c["text"]
        for ch in o.get("children", []):
            walk(ch, path + "/" + ch["name"])

    for o in scene["objects"]:
        walk(o, o["name"])
    return titles


TITLES = level_titles()


def title_of(n):
    return TITLES.get(n, "MISSION %d" % n)


# --- building blocks -------------------------------------------------------------------------

def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rt(size, pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch():
    return rt((0, 0), (0, 0), (0, 0), (1, 1))


def image(color, sprite="rounded", raycast=None):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def text(s, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}


def mesh_text(s, color=WHITE, anchor="MiddleCenter"):
    return {"type": "TextMesh", "text": s, "color": color, "anchor": anchor}


def call(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(*bindings):
    return {"type": "Button", "onClick": list(bindings)}


def toolkit_button(*bindings, enabled=True):
    c = {"type": "ToolkitButton", "onClick": list(bindings)}
    if not enabled:
        c["enabled"] = False
    return c


def label(name, s, size, pos=(0, 0), color=WHITE, mesh=False, align="MiddleCenter"):
    return obj(name, [rt(size, pos), mesh_text(s, color) if mesh else text(s, int(size[1] * 0.62), color, align)])


def icon(name, sprite, size, pos=(0, 0), color=WHITE):
    return obj(name, [rt(size, pos), image(color, sprite, raycast=False)])


def canvas(name, children, ref=(1280, 720), order=0, components=(), match=0):
    # Pixel canvases match the width: a 4:3 screen then shows the whole 1280 wide layout (with
    # room to spare above and below) instead of cutting its sides.
    return obj(name, [{"type": "Canvas", "referenceResolution": list(ref), "matchWidthOrHeight": match,
                       "sortingOrder": order, "useSafeArea": False}] + list(components), children)


# A canvas measured in the older menus' world units: 10.8 units from the bottom to the top of
# the screen, origin in the middle, so a child's local position is its world position.
def unit_canvas(name, children, order=0):
    # Matched to the width, as the other menus: on a 4:3 screen the sides stay on it.
    return canvas(name, children, ref=(19.2, 10.8), order=order, match=0)


def backdrop(sky_top=(0.16, 0.45, 0.82, 1)):
    return [
        obj("SoundManager", prefab="SoundManager"),
        obj("AdManager", prefab="AdManager"),
        obj("LockInApps", [{"type": "LockInApps"}]),
        obj("MenuCamera", [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 1500, "depth": 0},
                           {"type": "AudioListener"}], tag="MainCamera", position=[0, 2.6, -11], rotation=[4, 0, 0]),
        obj("Sun", [{"type": "Light", "intensity": 1.15, "shadows": "Soft"}], rotation=[38, -40, 0]),
        obj("Sky", [{"type": "RenderSettings", "skyTop": list(sky_top), "skyHorizon": [0.78, 0.9, 0.97, 1],
                     "ambientLight": [0.5, 0.56, 0.64, 1]}]),
        obj("Sea", [{"type": "Water", "waveAmplitude": 0.3, "waveLength": 12}]),
    ]


def unit_button(name, caption, size, pos, color, binding, icon_name=None, active=True, extra=()):
    """A rounded button in unit space with a text-mesh caption (and an icon before it)."""
    w, h = size
    kids = [obj("Face", [rt((w, h * 0.9), (0, h * 0.05)), image(color, raycast=False)])]
    if icon_name and caption:
        kids.append(icon("Icon", icon_name, (h * 0.55, h * 0.55), (-w * 0.32, 0), INK if color == GOLD else WHITE))
        kids.append(obj("Label", [rt((w * 0.62, h * 0.5), (w * 0.1, 0)), mesh_text(caption, INK if color == GOLD else WHITE)]))
    elif icon_name:
        kids.append(icon("Icon", icon_name, (h * 0.6, h * 0.6), (0, 0), INK if color == GOLD else WHITE))
    else:
        kids.append(obj("Label", [rt((w * 0.8, h * 0.5)), mesh_text(caption, INK if color == GOLD else WHITE)]))
    shade = [c * 0.7 for c in color[:3]] + [1]
    return obj(name, [rt(size, pos), image(shade)] + ([button(binding)] if binding else []) + list(extra), kids,
               active=active)


def ui_button(name, caption, size, pos, color, binding, icon_name=None, active=True, anchor=(0.5, 0.5), extra=()):
    """The same button on a pixel canvas, with a UI text caption."""
    w, h = size
    ink = INK if color == GOLD else WHITE
    kids = [obj("Face", [rt((w - 4, h - 6), (0, 3)), image(color, raycast=False)])]
    if icon_name and caption:
        kids.append(icon("Icon", icon_name, (h * 0.5, h * 0.5), (-w / 2 + h * 0.45, 2), ink))
        kids.append(obj("Label", [rt((w - h * 0.9, h), (h * 0.3, 2)), text(caption, int(h * 0.4), ink)]))
    elif icon_name:
        kids.append(icon("Icon", icon_name, (h * 0.55, h * 0.55), (0, 2), ink))
    else:
        kids.append(obj("Label", [rt((w, h), (0, 2)), text(caption, int(h * 0.42), ink)]))
    shade = [c * 0.7 for c in color[:3]] + [1]
    comps = [rt(size, pos, anchor), image(shade)]
    if binding:
        comps.append(button(binding) if binding.get("method") else binding)
    return obj(name, comps + list(extra), kids, active=active)


def lock_overlay(name, size, unit=False):
    w, h = size
    small = not unit and h < 200  # a map node: the lock alone reads better
    s = min(w, h) * (0.5 if small else 0.3)
    kids = [icon("Lock", "lock", (s, s), (0, 0 if small else h * 0.14), [1, 1, 1, 0.92])]
    if not small:
        kids.append(obj("Caption", [rt((w * 0.8, h * 0.12), (0, -h * 0.1)),
                                    mesh_text("LOCKED", [1, 1, 1, 0.85]) if unit else text("LOCKED", int(h * 0.08), [1, 1, 1, 0.85])]))
    # A map node's lock hides its number completely: a number showing through reads as a ghost.
    shade = [0.02, 0.06, 0.12, 1 if small else 0.8]
    return obj(name, [rt(size), image(shade, raycast=False)], kids)


def write(name, comment, objects):
    scene = {"name": name, "comment": comment, "objects": objects}
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


# --- 3: the animated title menu ---------------------------------------------------------------

VEHICLES = [("JET SKI", "boat", TEAL), ("SPEEDBOAT", "boat", CORAL), ("PATROL SHIP", "flag", [0.3, 0.4, 0.7, 1]),
            ("DIVER", "fish", [0.1, 0.6, 0.5, 1])]


def title_menu():
    menu = "@TitleMenuController:MainMenu"
    cards = []
    for k, (name, ic, color) in enumerate(VEHICLES):
        n = k + 1
        cards.append(obj("Car%d" % n, [rt((5.6, 3.9), (14 * k, 0)), image([c * 0.7 for c in color[:3]] + [1]),
                                      button(call(menu, "car%d" % n))], [
            obj("Face", [rt((5.6, 3.75), (0, 0.07)), image(color, raycast=False)]),
            icon("Picture", ic, (1.9, 1.9), (0, 0.55)),
            obj("Name", [rt((4.6, 0.6), (0, -0.8)), mesh_text(name)]),
            obj("Ride", [rt((2.6, 0.62), (0, -1.45)), image(GOLD, raycast=False)],
                [obj("Label", [rt((2.2, 0.42)), mesh_text("RIDE", INK)])]),
        ]))
    quit_panel = obj("Quitpanel", [rt((8.4, 4.6), (0, 10)), image(CARD)], [
        obj("Header", [rt((8.4, 1.3), (0, 1.65)), image(CORAL, raycast=False)],
            [obj("Title", [rt((7, 0.7)), mesh_text("LEAVING ALREADY?")])]),
        obj("Body", [rt((7, 0.5), (0, 0.25)), mesh_text("Do you really want to quit?", INK)]),
        unit_button("YesBtn", "YES", (2.8, 1.05), (-1.8, -1.4), CORAL, call(menu, "quit_Yes")),
        unit_button("NoBtn", "NO", (2.8, 1.05), (1.8, -1.4), TEAL, call(menu, "quit_No")),
    ])
    stage = unit_canvas("TitleCanvas", [
        obj("Glow", [rt((19.2, 4.2), (0, -3.9)), image([0.02, 0.1, 0.2, 0.45], sprite="")]),
        # Each flying piece rests where its slot puts its tween target.
        obj("TitleSlot", [rt((0, 0), (7.5, 3.55))], [
            # The title pulses as a whole once it has landed.
            obj("Title", [rt((11, 1.7), (-25, 0)), {"type": "ScaleBtnEffect", "enabled": False}], [
                obj("Shadow", [rt((11, 1.5), (0.08, -0.08)), mesh_text("TIDEWATER", [0.02, 0.1, 0.2, 0.55])]),
                obj("Text", [rt((11, 1.5)), mesh_text("TIDEWATER")]),
                obj("Ribbon", [rt((6.2, 0.6), (0, -1.05)), image([0.02, 0.12, 0.22, 0.75], raycast=False)],
                    [obj("Text", [rt((5.6, 0.42)), mesh_text("CLASSIC EDITION", GOLD)])]),
            ]),
        ]),
        obj("PlaySlot", [rt((0, 0), (3.25, 1.05))], [
            unit_button("BtnPlay", "PLAY", (4.6, 1.35), (20, 0), GOLD, call(menu, "PlayBtnUp"), "play",
                        extra=[{"type": "ScaleBtnEffect", "enabled": False}]),
        ]),
        obj("RateSlot", [rt((0, 0), (8.2, 6.9))], [
            unit_button("BtnRate", "", (1.3, 1.3), (0, 10), GOLD, call("@RateUs:RateUsScript", "ShowRateUsPopUp"), "star"),
        ]),
        unit_button("QuitBtn", "", (1.3, 1.3), (-8.2, 4.4), CORAL, call(menu, "Exit"), "exit"),
        unit_button("MoreBtn", "MORE GAMES", (3.6, 0.95), (-7.2, -4.6), TEAL, call(menu, "FunBtnUp"), "share"),
        obj("Experiment", [rt((0, 0), (0, -2.45))], cards),
        unit_button("LeftArrow", "", (1.2, 1.2), (-4.1, -2.45), NAVY, call(menu, "leftArrow"), "arrow_left"),
        unit_button("RightArrow", "", (1.2, 1.2), (4.1, -2.45), NAVY, call(menu, "rightArrow"), "arrow_right"),
        obj("QuitSlot", [rt((0, 0), (0, 0))], [quit_panel]),
    ])

    rate = canvas("RateCanvas", [
        obj("RateBackdrop", [stretch(), image([0, 0, 0, 0], sprite="", raycast=False)]),
        obj("RateUsPopUp", [rt((640, 380)), image(CARD)], [
            obj("Header", [rt((640, 100), (0, 140)), image(GOLD, raycast=False)],
                [label("Title", "ENJOYING TIDEWATER?", (600, 70), color=INK)]),
            icon("Stars", "star", (80, 80), (0, 40), GOLD),
            obj("Body", [rt((560, 60), (0, -30)), text("Five stars keep the tide coming in.", 28, INK)]),
            ui_button("RateBtn", "RATE NOW", (240, 80), (-140, -125), GOLD, call("@RateUs:RateUsScript", "rateUsButton"), "star"),
            ui_button("LaterBtn", "LATER", (240, 80), (140, -125), TEAL, call("@RateUs:RateUsScript", "WillRateUsLaterButton")),
        ], active=False),
    ], order=10)
    objects = backdrop() + [
        obj("TitleMenuController", [{"type": "MainMenu"}]),
        obj("RateUs", [{"type": "RateUsScript", "blackTexture": "@RateCanvas/RateBackdrop:Image",
                        "rateUsPopUp": "@RateCanvas/RateUsPopUp", "isCounterBased": True, "afterHowMuchIteration": 4}]),
        stage, rate,
    ]
    write("TitleMenu", "The animated title menu: title, play and rate fly in, the quit panel slides down, a carousel of "
          "four vehicles with arrows; the rate pop-up every few visits over a dimmed screen.", objects)


# --- 4: the level board -----------------------------------------------------------------------

def level_board():
    ctl = "@LevelBoardController:levelselection"
    cards, locks = [], []
    for n in range(1, 11):
        kids = [
            obj("Face", [rt((6.4, 4.45), (0, 0.08)), image(LEVEL_COLORS[n - 1], raycast=False)]),
            obj("Number", [rt((3, 1.9), (0, 0.6)), mesh_text(str(n))]),
            obj("Name", [rt((5.6, 0.55), (0, -1.0)), mesh_text(title_of(n))]),
            obj("Hint", [rt((4.6, 0.4), (0, -1.65)), mesh_text("TAP TO CHOOSE", [1, 1, 1, 0.8])]),
        ]
        if n >= 2:
            kids.append(lock_overlay("Lock", (6.4, 4.6), unit=True))
            locks.append("@BoardCanvas/Stage/Level%d/Lock" % n)
        shade = [c * 0.7 for c in LEVEL_COLORS[n - 1][:3]] + [1]
        cards.append(obj("Level%d" % n, [rt((6.4, 4.6)), image(shade), toolkit_button(call(ctl, "select", n), enabled=n == 1),
                                        {"type": "ScaleBtnEffect", "enabled": n == 1}], kids, active=n == 1))
    board = unit_canvas("BoardCanvas", [
        obj("bg", [rt((13.4, 8.4), (0, -0.45)), image(NAVY)]),
        obj("Header", [rt((9, 0.8), (0, 4.7)), mesh_text("LEVEL BOARD")]),
        # The marker: its picture id names the chosen level; the caption shows that name.
        obj("Marker", [rt((4.4, 0.85), (0, 3.45)), image(GOLD, raycast=False)], [
            obj("sele", [rt((3.8, 0.55)), {"type": "Sprite", "spriteId": MARKER_PICTURES[0], "collection": "LevelNames",
                                           "color": [1, 1, 1, 0]},
                         mesh_text("LEVEL 1", INK),
                         {"type": "SpriteLabel", "sprite": "@BoardCanvas/Marker/sele:Sprite", "ids": MARKER_PICTURES,
                          "captions": ["LEVEL %d" % n for n in range(1, 11)]}]),
        ]),
        obj("Stage", [rt((0, 0), (0, 0.25))], cards),
        unit_button("back", "", (1.3, 1.3), (-4.9, 0.25), TEAL, call(ctl, "back1"), "arrow_left"),
        unit_button("next", "", (1.3, 1.3), (4.9, 0.25), TEAL, call(ctl, "next1"), "arrow_right"),
        unit_button("play1", "PLAY", (4.2, 1.2), (0, -3.35), GOLD, call(ctl, "Play"), "play", active=False),
        unit_button("BackToMenu", "MENU", (2.8, 0.95), (-7.8, 4.55), CORAL, call(ctl, "backlevl"), "home"),
        obj("loading", [rt((19.2, 10.8)), image(SHADE, sprite="")], [
            obj("Title", [rt((9, 0.9), (0, 1.2)), mesh_text("LOADING")]),
            obj("Track", [rt((9, 0.5), (0, -0.2)), image([1, 1, 1, 0.18], raycast=False)]),
            obj("filling", [rt((9, 0.5), (0, -0.2)), {"type": "ClippedSprite", "color": GOLD, "clipRect": [0, 0, 0, 1]}]),
            obj("Dots", [rt((0, 0), (0, -1.2))], [
                obj("Dot%d" % k, [rt((0.3, 0.3), ((k - 1) * 0.6, 0)), image([1, 1, 1, 0.8], "dot", raycast=False)],
                    active=False) for k in range(3)]),
        ], active=False),
    ])
    objects = backdrop((0.12, 0.36, 0.7, 1)) + [
        obj("LevelBoardController", [{
            "type": "levelselection",
            "levels": ["@BoardCanvas/Stage/Level%d" % n for n in range(1, 11)],
            "locked": locks,
            "sele": "@BoardCanvas/Marker/sele", "play1": "@BoardCanvas/play1", "next": "@BoardCanvas/next",
            "back": "@BoardCanvas/back", "bg": "@BoardCanvas/bg", "loading": "@BoardCanvas/loading",
            "filling": "@BoardCanvas/loading/filling",
            "loadingimage": ["@BoardCanvas/loading/Dots/Dot%d" % k for k in range(3)],
        }]),
        board,
    ]
    write("LevelBoard", "The level board: ten level pictures paged with next and back, lock overlays, the marker "
          "naming the chosen level, a pulse on it, and the progress bar of the background load.", objects)


# --- 5: the card carousel ---------------------------------------------------------------------

def level_carousel():
    ctl = "@CarouselController:levelselection1"
    cards, locks = [], []
    slot_x = [-550, 0, 550]
    for k in range(12):
        pos = (slot_x[k] if k < 3 else 1100, -49.8)
        if k == 0:
            kids = [obj("Face", [rt((476, 370), (0, 5)), image([0.1, 0.3, 0.45, 1], raycast=False)]),
                    icon("Picture", "arrow_right", (120, 120), (0, 60)),
                    label("Title", "SLIDE THROUGH", (420, 56), (0, -50)),
                    label("Hint", "the missions with the arrows", (420, 40), (0, -105), [1, 1, 1, 0.8])]
            comps = [rt((480, 380), pos), image([0.06, 0.2, 0.3, 1])]
        else:
            color = LEVEL_COLORS[(k - 1) % len(LEVEL_COLORS)]
            kids = [obj("Face", [rt((476, 370), (0, 5)), image(color, raycast=False)]),
                    label("Mission", "MISSION %d" % k, (420, 46), (0, 140), [1, 1, 1, 0.85]),
                    label("Number", str(k), (300, 150), (0, 30)),
                    label("Title", title_of(k), (440, 50), (0, -80)),
                    label("Hint", "TAP TO PLAY", (300, 36), (0, -140), GOLD)]
            if k >= 2:
                kids.append(lock_overlay("Lock", (480, 380)))
                locks.append("@CarouselCanvas/Cards/Card%d/Lock" % k)
            comps = [rt((480, 380), pos), image([c * 0.7 for c in color[:3]] + [1]), button(call(ctl, "select", k))]
        cards.append(obj("Card%d" % k, comps, kids, active=k < 3))
    ui = canvas("CarouselCanvas", [
        obj("bg", [rt((1280, 560), (0, -40)), image([0.02, 0.1, 0.2, 0.45], sprite="")]),
        label("Header", "CHOOSE A MISSION", (800, 70), (0, 300)),
        obj("Cards", [rt((0, 0))], cards),
        # The arrows sit in the row of the play button: beside the cards they would cover the
        # side cards, which reach in to 310 from the middle.
        ui_button("back", "", (96, 96), (-300, -295), NAVY, call(ctl, "back1"), "arrow_left", active=False),
        ui_button("next", "", (96, 96), (300, -295), NAVY, call(ctl, "next1"), "arrow_right"),
        ui_button("play1", "PLAY", (280, 88), (0, -295), GOLD, call(ctl, "Play"), "play"),
        ui_button("BackToMenu", "MENU", (200, 72), (130, -60), CORAL, call(ctl, "backlevl"), "home", anchor=(0, 1)),
        obj("loading", [stretch(), image(SHADE, sprite="")], [
            label("Title", "LOADING", (600, 80), (0, 60)),
            obj("Track", [rt((600, 30), (0, -30)), image([1, 1, 1, 0.18], raycast=False)]),
            # A still picture: this picker never advances its bar.
            obj("filling", [rt((210, 30), (-300, -30), pivot=(0, 0.5)), image(GOLD, raycast=False)]),
        ], active=False),
    ])
    objects = backdrop((0.2, 0.5, 0.8, 1)) + [
        obj("CarouselController", [{
            "type": "levelselection1",
            "levels": ["@CarouselCanvas/Cards/Card%d" % k for k in range(12)],
            "locked": locks,
            "next": "@CarouselCanvas/next", "back": "@CarouselCanvas/back", "play1": "@CarouselCanvas/play1",
            "bg": "@CarouselCanvas/bg", "loading": "@CarouselCanvas/loading",
            "filling": "@CarouselCanvas/loading/filling",
        }]),
        ui,
    ]
    write("LevelCarousel", "The card carousel: level cards in three slots paged with next and back, lock overlays; "
          "a tap on an unlocked card loads the gameplay scene in the background.", objects)


# --- 6: the level map -------------------------------------------------------------------------

NODES = [(-480, 150), (-290, 190), (-100, 150), (90, 190), (280, 150), (470, 190),
         (470, -110), (280, -150), (90, -110), (-100, -150), (-290, -110), (-480, -150)]
NODE_CALLS = {2: "second", 3: "third", 4: "four", 5: "five", 6: "six", 7: "eight", 8: "nine", 9: "ten",
              10: "elaven", 11: "thirteen", 12: "fiveteen"}
LEG = 0.9  # seconds the boat takes from one node to the next


def level_map():
    starter = "@MapController:levelselection1"
    route = []
    for k in range(len(NODES) - 1):
        (x0, y0), (x1, y1) = NODES[k], NODES[k + 1]
        for s in range(1, 4):
            t = s / 4
            route.append(obj("Dot%d_%d" % (k + 1, s), [rt((14, 14), (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)),
                                                       image([1, 1, 1, 0.55], "dot", raycast=False)]))
    nodes, locks = [], []
    for n in range(1, 13):
        x, y = NODES[n - 1]
        kids = [obj("Face", [rt((112, 108), (0, 3)), image(LEVEL_COLORS[n - 1], raycast=False)]),
                label("Number", str(n), (100, 64), (0, 8)),
                label("Title", title_of(n), (190, 30), (0, -78), WHITE)]
        comps = [rt((116, 116), (x, y)), image([c * 0.7 for c in LEVEL_COLORS[n - 1][:3]] + [1]),
                 toolkit_button(call(starter, "select", n), enabled=n == 1),
                 {"type": "ScaleBtnEffect", "enabled": n == 1}]
        if n >= 2:
            kids.append(lock_overlay("Lock", (116, 116)))
            locks.append("@MapCanvas/Map/Node%d/Lock" % n)
        nodes.append(obj("Node%d" % n, comps, kids))
    # The boat's route: node to node, with each node's call on arrival.
    keys, events = [], []
    for k, (x, y) in enumerate(NODES):
        t = round(k * LEG, 3)
        keys.append([t, x, y + 82, 0])
        n = k + 1
        if n in NODE_CALLS:
            events.append({"time": t, "function": NODE_CALLS[n]})
            events.append({"time": t, "function": "arriveAt", "arg": n})
    boat = obj("Boat", [rt((84, 84), (NODES[0][0], NODES[0][1] + 82)), image(GOLD, "boat", raycast=False),
                        {"type": "Animation", "playAutomatically": False, "clip": "Voyage",
                         "clips": [{"name": "Voyage", "wrap": "once", "position": keys, "events": events}]},
                        {"type": "boatmove", "levels": ["@MapCanvas/Map/Node%d" % n for n in range(2, 13)] + ["@MapCanvas/PlayBtn"],
                         "locked": locks, "boat": "@MapCanvas/Map/Boat"},
                        {"type": "MapBoat", "clip": "Voyage", "starter": starter}])
    ui = canvas("MapCanvas", [
        obj("Map", [rt((1200, 560), (0, -20)), image([0.05, 0.3, 0.45, 0.8])],
            [label("Header", "THE HARBOUR MAP", (700, 60), (0, 320))] + route + nodes + [boat]),
        ui_button("PlayBtn", "SAIL", (260, 84), (0, -310), GOLD,
                  {"type": "ToolkitButton", "enabled": False, "onClick": [call("@MapCanvas/Map/Boat:MapBoat", "PlayCurrent")]}, "play"),
        ui_button("BackToMenu", "MENU", (200, 72), (130, -60), CORAL, call(starter, "backlevl"), "home", anchor=(0, 1)),
        obj("loading", [stretch(), image(SHADE, sprite="")], [label("Title", "LOADING", (600, 80))], active=False),
    ])
    # The header sits above the map panel.
    objects = backdrop((0.14, 0.4, 0.75, 1)) + [
        obj("MapController", [{"type": "levelselection1", "bg": "@MapCanvas/Map", "loading": "@MapCanvas/loading"}]),
        ui,
    ]
    write("LevelMap", "The level map: a boat sails from level node to level node and, at the node of the current "
          "level, unlocks the buttons of the levels reached; a tap on a node starts that level.", objects)


# --- 7: the sliding strip ---------------------------------------------------------------------

def item_selection():
    ctl = "@ItemController:SelectionScene"
    pictures, locks = [], []
    for n in range(1, 9):
        color = LEVEL_COLORS[n - 1]
        kids = [obj("Face", [rt((6.2, 4.5), (0, 0.08)), image(color, raycast=False)]),
                obj("Mission", [rt((4, 0.45), (0, 1.6)), mesh_text("MISSION %d" % n, [1, 1, 1, 0.85])]),
                obj("Number", [rt((3, 1.7), (0, 0.35)), mesh_text(str(n))]),
                obj("Name", [rt((5.4, 0.55), (0, -1.1)), mesh_text(title_of(n))]),
                obj("animation%d" % n, [rt((0.8, 0.8), (2.35, 1.75)),
                                        {"type": "Sprite", "spriteId": STAR, "color": GOLD},
                                        {"type": "SpriteAnimator", "defaultClip": "Twinkle",
                                         "clips": [{"name": "Twinkle", "frames": [STAR, STAR_EMPTY], "fps": 6, "loop": True}]}])]
        if n >= 2:
            kids.append(lock_overlay("Lock", (6.2, 4.66), unit=True))
            locks.append("@StripCanvas/Item/Picture%d/Lock" % n)
        pictures.append(obj("Picture%d" % n, [rt((6.2, 4.66), (8 * (n - 1), 0)), image([c * 0.7 for c in color[:3]] + [1])],
                            kids))
    strip = unit_canvas("StripCanvas", [
        # The slides put the strip at y 0, so it rests there too.
        obj("Band", [rt((19.2, 5.8), (0, 0)), image([0.02, 0.1, 0.2, 0.4], sprite="")]),
        obj("Item", [rt((0, 0), (24, 0))], pictures),
        obj("Item1", [rt((0, 0), (-24, 4.25))], [
            obj("Banner", [rt((8, 1.0)), image(NAVY, raycast=False)], [obj("Text", [rt((7, 0.6)), mesh_text("PICK YOUR LEVEL")])]),
        ]),
        unit_button("back", "", (1.2, 1.2), (-3.9, 0), TEAL, call(ctl, "backb"), "arrow_left", active=False),
        unit_button("next", "", (1.2, 1.2), (3.9, 0), TEAL, call(ctl, "nextB"), "arrow_right"),
        unit_button("play", "PLAY", (4.2, 1.2), (0, -3.35), GOLD, call(ctl, "LoadNextlevel"), "play"),
        unit_button("backlev", "MENU", (2.8, 0.95), (-7.8, 4.55), CORAL, call(ctl, "backlevel"), "home"),
        obj("loading", [rt((19.2, 10.8)), image(SHADE, sprite="")], [obj("Title", [rt((9, 0.9)), mesh_text("LOADING")])],
            active=False),
    ])
    objects = backdrop((0.18, 0.48, 0.78, 1)) + [
        obj("ItemController", [{"type": "SelectionScene", "locked": locks, "loading": "@StripCanvas/loading",
                                "next": "@StripCanvas/next", "back": "@StripCanvas/back", "play": "@StripCanvas/play",
                                "backlev": "@StripCanvas/backlev"}]),
        strip,
    ]
    write("ItemSelection", "The sliding strip: eight level pictures 8 units apart slid by next and back while their "
          "sprite animations play; play starts the level in view when it is unlocked.", objects)


# --- 8: the ranking board with the player-name entry ------------------------------------------

def ranking_board():
    rows = []
    for n in range(1, 9):
        y = 150 - (n - 1) * 46
        rows.append(obj("Row%d" % n, [rt((500, 40), (0, y)), image([1, 1, 1, 0.08 if n % 2 else 0.14], sprite="", raycast=False)], [
            obj("rank%d" % n, [rt((80, 40), (-200, 0)), text("", 26, GOLD, "MiddleRight")]),
            obj("name%d" % n, [rt((360, 40), (40, 0)), text("", 26, WHITE, "MiddleLeft")]),
        ]))
    field = obj("NameField", [rt((420, 70), (0, 10)), image(WHITE), {"type": "InputField", "characterLimit": 16,
                                                                       "textComponent": "@BoardCanvas/Entry/NameField/Text:Text"}],
                [obj("Text", [rt((390, 60)), text("", 32, INK, "MiddleLeft")])])
    ui = canvas("BoardCanvas", [
        label("Header", "RANKING", (600, 80), (0, 300)),
        obj("Board", [rt((560, 460), (-300, -20)), image(NAVY)], [
            obj("Top", [rt((560, 70), (0, 195)), image(GOLD, raycast=False)], [label("Title", "TOP CAPTAINS", (500, 56), color=INK)]),
        ] + rows + [
            # Shown by the board while no row has a name, so an empty board does not read as broken.
            obj("NoScores", [rt((500, 120), (0, -10))], [
                label("Title", "No scores yet", (480, 50), (0, 20)),
                label("Hint", "Finish a mission to be the first captain.", (480, 36), (0, -28), [1, 1, 1, 0.8]),
            ], active=False),
        ]),
        obj("Entry", [rt((520, 460), (320, -20)), image(CARD)], [
            obj("Prompt", [rt((460, 60), (0, 140)), text("ENTER YOUR NAME", 34, [0, 0, 0, 1])]),
            obj("Hint", [rt((460, 40), (0, 90)), text("Click the field and type, then press PLAY.", 22, INK)]),
            field,
            ui_button("ok", "PLAY", (260, 84), (0, -110), GOLD, call("@NameEntry:textfield", "Play"), "play"),
        ]),
        ui_button("BackToMenu", "MENU", (200, 72), (130, -60), CORAL, call("@NameEntry:textfield", "menu"), "home", anchor=(0, 1)),
    ])
    objects = backdrop((0.1, 0.3, 0.62, 1)) + [
        obj("RankingList", [{"type": "Ranking_list"}]),
        obj("Board", [{"type": "BOARD"}]),
        obj("NameEntry", [{"type": "textfield", "name": "@BoardCanvas/Entry/NameField:InputField",
                           "okbutton": "@BoardCanvas/Entry/ok", "text1": "@BoardCanvas/Entry/Prompt"}]),
        ui,
    ]
    write("RankingBoard", "The ranking board: eight rows of names and places from the shared list; beside it the "
          "player-name entry that stores the name and starts the gameplay scene.", objects)


if __name__ == "__main__":
    title_menu()
    level_board()
    level_carousel()
    level_map()
    item_selection()
    ranking_board()
