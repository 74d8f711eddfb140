#!/usr/bin/env python3
"""Writes the view templates of the daily-challenges screens (the screen with its month page, the chest
popup and the help popup) into resources/prefabs. Layout is in the 1080 x 1920 reference of the canvases.
Run from anywhere after changing the layout; commit the JSON it writes."""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFABS = os.path.join(ROOT, "resources", "prefabs")

PLUM = "#5B4B72"
PLUM_LIGHT = "#8A7F99"
VIOLET_DEEP = "#8F76C9"
PAPER = "#F6EEE1"
WHITE = "#FFFFFF"
GREY = "#B9B2C2"


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def rect(size=None, pos=None, anchor=None, pivot=None, stretch=False, offset_min=None, offset_max=None,
         anchor_min=None, anchor_max=None):
    r = {"type": "RectTransform"}
    if stretch:
        r["stretch"] = True
    if anchor is not None:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    if anchor_min is not None:
        r["anchorMin"] = list(anchor_min)
    if anchor_max is not None:
        r["anchorMax"] = list(anchor_max)
    if pivot is not None:
        r["pivot"] = list(pivot)
    if pos is not None:
        r["anchoredPosition"] = list(pos)
    if size is not None:
        r["sizeDelta"] = list(size)
    if offset_min is not None:
        r["offsetMin"] = list(offset_min)
    if offset_max is not None:
        r["offsetMax"] = list(offset_max)
    return r


def image(sprite=None, color=None, raycast=False, sliced=False, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c["raycastTarget"] = raycast
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(size, color=PLUM, bold=False, align="MiddleCenter", min_size=None):
    t = {"type": "Text", "text": "", "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
         "bestFit": True, "minSize": min_size or max(18, int(size * 0.6)), "maxSize": size}
    if bold:
        t["fontStyle"] = "Bold"
    return t


def loca(key=None):
    comps = [{"type": "LocaTextElement"}]
    if key:
        comps.append({"type": "LocaHelper", "needKey": key})
    return comps


def ref(path):
    return {"ref": path}


def seq(steps, start="Manual"):
    return {"type": "SequenceTween", "m_StartType": start, "m_Tweens": steps}


def step(kind, target, duration=0.0, frm=None, to=None, append="Append", ease="Linear", delay=0.0, active=None,
         values="ValuesFloat"):
    if kind == "ActivateObject":
        return {"AppendType": "ActivateObject", "TargetObject": ref(target), "Active": bool(active)}
    s = {"AppendType": append, "TweenType": kind, "TargetObject": ref(target), "Duration": duration,
         "Easing": ease}
    if delay:
        s["Delay"] = delay
    if frm is not None:
        s[values] = {"From": frm, "To": to}
    if active is not None:
        s["Active"] = active
    return s


def button(name, path, size, pos, sprite, label_key, anchor=None, label_size=52, extra_children=None,
           label_name="Label"):
    children = [node(label_name, [rect(stretch=True, offset_min=[20, 18], offset_max=[-20, -4]),
                                  text(label_size, WHITE, True)] + loca(label_key))]
    if extra_children:
        children = extra_children + children
    return node(name, [rect(size, pos, anchor=anchor), image(sprite, raycast=True, sliced=True),
                       {"type": "Button", "transition": "None"}, {"type": "ButtonAnim"},
                       {"type": "SoundClickOnBtn"}], children)


def spinner(name, path, pos, size=120, active=False):
    """A CirclePreloader like the shared preloader's, scaled to `size`."""
    k = size / 200.0
    dots, cells = [], []
    for i in range(8):
        a = math.pi / 2 - i * math.pi / 4
        p = [round(78 * k * math.cos(a), 1), round(78 * k * math.sin(a), 1)]
        dots.append(node("Dot%d" % i, [rect([44 * k, 44 * k], p),
                                       image("ui/atlas#spinner_dot", "#E0D4F5")]))
        cells.append(node("Cell%d" % i, [rect([44 * k, 44 * k], p),
                                         image("ui/atlas#spinner_dot", VIOLET_DEEP)], active=False))
    return node(name, [rect([size, size], pos), {"type": "CanvasGroup", "alpha": 0},
                       {"type": "CirclePreloader", "cg": ref(path + ":CanvasGroup"),
                        "activeCells": [ref(path + "/Cell%d" % i) for i in range(8)]}],
                [node("Ring", [rect(stretch=True)], dots)] + cells, active=active)


def sparkles(name, path, size, count=6, radius=None):
    radius = radius or size * 0.42
    parts = []
    for i in range(count):
        a = 2 * math.pi * i / count + 0.4
        p = [round(radius * math.cos(a), 1), round(radius * math.sin(a), 1)]
        s = 54 if i % 2 == 0 else 38
        parts.append(node("Sparkle%d" % i, [rect([s, s], p), image("ui/dc/sparkle", "#F5C46A")]))
    return node(name, [rect([size, size]),
                       {"type": "DailyChallengesScreen_ParticlesAnim",
                        "m_Particles": [ref(path + "/Sparkle%d:Image" % i) for i in range(count)]}],
                parts, active=False)


# [Screen]

SCREEN = "DailyChallengesScreen"
PAGE = "Body/Carousel/Content/Page"
CELL_W, CELL_H, PITCH_X, PITCH_Y = 134, 124, 141, 130
THRESHOLDS = 4  # chest slots on the bar: the shipped thresholds 3, 7, 14, 21


def cell(k):
    path = PAGE + "/CalendarPanel/Grid/Cell%d" % k
    col, row = k % 7, k // 7
    pos = [(col - 3) * PITCH_X, -row * PITCH_Y]

    def state(name, sprite, number_color=None, bold=False):
        children = []
        if number_color:
            children.append(node("Number", [rect(stretch=True, offset_min=[0, 16], offset_max=[0, -6]),
                                            text(50, number_color, bold)]))
        return node(name, [rect(stretch=True), image(sprite)], children, active=False)

    def bar(name):
        return node(name, [rect([96, 16], [0, 16], anchor=[0.5, 0], pivot=[0.5, 0]),
                           image("ui/dc/cell_progress_track")],
                    [node("Fill", [rect(stretch=True),
                                   image("ui/dc/cell_progress_fill", fillMethod="Horizontal", fillOrigin=0,
                                         imageType="Filled", fillAmount=0.5)])], active=False)

    return node("Cell%d" % k, [
        rect([CELL_W, CELL_H], pos, anchor=[0.5, 1], pivot=[0.5, 1]),
        image(color="#00000000", raycast=True),
        {"type": "Button", "transition": "None"},
        {"type": "DailyChallenges_CalendarDay",
         "m_UnselectedState": ref(path + "/Unselected"), "m_SelectedState": ref(path + "/Selected"),
         "m_CompletedState": ref(path + "/Completed"), "m_FutureState": ref(path + "/Future"),
         "m_CompletedSelectedState": ref(path + "/CompletedSelected"),
         "m_UnSelectedProgressObj": ref(path + "/UnselectedProgress"),
         "m_SelectedProgressObj": ref(path + "/SelectedProgress"),
         "m_SelectedProgressImg": ref(path + "/SelectedProgress/Fill:Image"),
         "m_UnselectedProgressImg": ref(path + "/UnselectedProgress/Fill:Image"),
         "m_TextsList": [ref(path + "/%s/Number:Text" % s) for s in ("Unselected", "Selected", "Completed",
                                                                      "Future")]},
    ], [
        state("Unselected", "ui/dc/cell_normal", PLUM),
        state("Selected", "ui/dc/cell_selected", VIOLET_DEEP, True),
        state("Completed", "ui/dc/cell_completed", "#B07A2A", True),
        state("Future", "ui/dc/cell_future", GREY),
        state("CompletedSelected", "ui/dc/cell_completed_ring"),
        bar("UnselectedProgress"),
        bar("SelectedProgress"),
    ])


def chest_slot(path, i, x):
    chest = path + "/Chest%d" % i
    fill = path + "/Segment%d/FillArea/Fill" % i

    def sequence(name, steps):
        return node(name, [rect([1, 1]), seq(steps)])

    return node("Chest%d" % i, [rect([110, 110], [x, 40])], [
        node("OpenFx", [rect([190, 190]), image("ui/dc/glow")], [
            node("Stars", [rect([150, 150])], [
                node("Star%d" % j, [rect([34, 34], [round(60 * math.cos(j * 1.26), 1),
                                                    round(60 * math.sin(j * 1.26), 1)]),
                                    image("ui/dc/sparkle")]) for j in range(5)]),
        ], active=False),
        node("Opened", [rect([120, 75], [0, -14]), image("ui/dc/chest_base_%d" % i)], [
            node("Lid", [rect([120, 60], [0, 56]), image("ui/dc/chest_lid_%d" % i)]),
        ], active=False),
        node("Closed", [rect([110, 100]), image("ui/dc/chest_closed_%d" % i)]),
        node("Count", [rect([90, 50], [0, -100]), text(40, PLUM_LIGHT, True)]),
        sequence("OpenSeq", [
            step("Scale", chest + "/Opened", 0.18, 0.6, 1.2, ease="OutBack"),
            step("Scale", chest + "/Opened", 0.14, 1.2, 1.0, ease="InQuad"),
        ]),
        sequence("EllipsSeq", [
            step("ImageAlpha", chest + "/OpenFx", 0.2, 0.0, 1.0),
            step("ImageAlpha", chest + "/OpenFx", 0.6, 1.0, 0.0, delay=0.2),
        ]),
        sequence("StarsSeq", [
            step("Scale", chest + "/OpenFx/Stars", 0.5, 0.3, 1.3, ease="OutQuad"),
            step("Scale", chest + "/OpenFx/Stars", 0.3, 1.3, 0.0, ease="InQuad"),
        ]),
        sequence("GlowSeq", [step("Scale", chest, 0.15, 1.0, 1.12, ease="OutQuad")]),
        sequence("GlowResetSeq", [step("Scale", chest, 0.15, 1.12, 1.0, ease="InQuad")]),
        sequence("FxShowSeq", [step("ImageAlpha", fill, 0.08, 1.0, 0.75)]),
        sequence("FxHideSeq", [step("ImageAlpha", fill, 0.1, 0.75, 1.0)]),
    ])


def progress_panel():
    path = PAGE + "/ChestsPanel"
    width = 640
    seg = width / THRESHOLDS
    children = [node("Track", [rect([width, 34], [0, -30]), image("ui/atlas#bar_track", sliced=True)])]
    for i in range(THRESHOLDS):
        x0 = -width / 2 + i * seg
        seg_path = path + "/Segment%d" % i
        children.append(node("Segment%d" % i, [
            rect([seg - 8, 26], [x0 + seg / 2, -30]),
            {"type": "Slider", "fillRect": ref(seg_path + "/FillArea/Fill"), "interactable": False,
             "transition": "None"},
            {"type": "SliderFillImageControl2"},
        ], [node("FillArea", [rect(stretch=True, offset_min=[2, 2], offset_max=[-2, -2])],
                 [node("Fill", [rect(stretch=True), image("ui/atlas#bar_fill", sliced=True,
                                                          fillMethod="Horizontal", fillOrigin=0)])])]))
    for i in range(THRESHOLDS):
        children.append(chest_slot(path, i, -width / 2 + (i + 1) * seg - 20))
    n = range(THRESHOLDS)
    comp = {"type": "DailyChallengesScreen_MonthProgressPanel",
            "m_Sliders": [ref(path + "/Segment%d:SliderFillImageControl2" % i) for i in n],
            "m_ChestImagesClosed": [ref(path + "/Chest%d/Closed:Image" % i) for i in n],
            "m_ChestImagesOpened": [ref(path + "/Chest%d/Opened:Image" % i) for i in n],
            "m_CountTexts": [ref(path + "/Chest%d/Count:Text" % i) for i in n],
            "m_ChangeColorSeqs": [ref(path + "/Chest%d/GlowSeq:SequenceTween" % i) for i in n],
            "m_ResetColorSeqs": [ref(path + "/Chest%d/GlowResetSeq:SequenceTween" % i) for i in n],
            "m_ShowFXSeqs": [ref(path + "/Chest%d/FxShowSeq:SequenceTween" % i) for i in n],
            "m_HideFXSeqs": [ref(path + "/Chest%d/FxHideSeq:SequenceTween" % i) for i in n],
            "m_ChestOpenSeqs": [ref(path + "/Chest%d/OpenSeq:SequenceTween" % i) for i in n],
            "m_ChestOpenEllipsFxSeqs": [ref(path + "/Chest%d/EllipsSeq:SequenceTween" % i) for i in n],
            "m_ChestOpenStarsFxSeqs": [ref(path + "/Chest%d/StarsSeq:SequenceTween" % i) for i in n],
            "m_ChestOpenFxContainers": [ref(path + "/Chest%d/OpenFx" % i) for i in n]}
    return node("ChestsPanel", [rect([width, 160], [160, -290], anchor=[0.5, 1]), comp], children)


def month_page():
    p = PAGE
    cal = p + "/CalendarPanel"
    header = [node("Day%d" % k, [rect([CELL_W, 60], [(k - 3) * PITCH_X, -40], anchor=[0.5, 1]),
                                 text(38, PLUM_LIGHT, True)]) for k in range(7)]
    grid = node("Grid", [rect([7 * PITCH_X, 6 * PITCH_Y], [0, -86], anchor=[0.5, 1], pivot=[0.5, 1])],
                [cell(k) for k in range(42)])
    play_path = cal + "/PlayBtn"
    play = node("PlayBtn", [rect([480, 150], [0, 40], anchor=[0.5, 0], pivot=[0.5, 0]),
                            image("ui/atlas#button_mint", raycast=True, sliced=True),
                            {"type": "Button", "transition": "None"}, {"type": "ButtonAnim"},
                            {"type": "SoundClickOnBtn"}], [
        node("Standard", [rect(stretch=True)], [
            node("Label", [rect(stretch=True, offset_min=[20, 18], offset_max=[-20, -4]), text(56, WHITE, True)]
                 + loca("key_dailychallenge_play")),
        ]),
        node("Ad", [rect(stretch=True)], [
            node("AdIcon", [rect([86, 86], [-150, 8]), image("ui/atlas#icon_ad")]),
            node("Label", [rect(stretch=True, offset_min=[110, 18], offset_max=[-20, -4]), text(56, WHITE, True)]
                 + loca("key_dailychallenge_play")),
        ], active=False),
        spinner("Spinner", play_path + "/Spinner", [0, 8], 110),
    ])
    calendar = node("CalendarPanel", [
        rect([1020, 1100], [0, -430], anchor=[0.5, 1], pivot=[0.5, 1]),
        {"type": "DailyChallengesScreen_Calendar", "m_MontAndYearText": ref(p + "/Title:Text"),
         "m_DaysList": [ref(cal + "/Grid/Cell%d:DailyChallenges_CalendarDay" % k) for k in range(42)],
         "m_WeekDaysTexts": [ref(cal + "/WeekDays/Day%d:Text" % k) for k in range(7)]},
    ], [
        node("Panel", [rect(stretch=True), image("ui/popups/window", sliced=True)]),
        node("WeekDays", [rect(stretch=True)], header),
        grid,
        play,
    ])
    cup = p + "/Cup"
    cup_node = node("Cup", [rect([220, 240], [-360, -290], anchor=[0.5, 1])], [
        sparkles("Sparkles", cup + "/Sparkles", 300),
        node("Grey", [rect([200, 220]), image("ui/dc/cup_grey_1")]),
        node("Gold", [rect([200, 220]), image("ui/dc/cup_1")], active=False),
        node("CupSeq", [rect([1, 1]), seq([
            step("ActivateObject", cup + "/Gold", active=True),
            step("ImageAlpha", cup + "/Gold", 0.5, 0.0, 1.0),
            step("Scale", cup, 0.25, 1.0, 1.2, append="Join", ease="OutQuad"),
            step("Scale", cup, 0.25, 1.2, 1.0, ease="InQuad"),
            step("ActivateObject", cup + "/Grey", active=False),
        ])]),
    ])
    counter = node("Counter", [rect([300, 90], [-80, -160], anchor=[0.5, 1])], [
        node("Medal", [rect([84, 84], [-100, 0]), image("ui/dc/medal")]),
        node("Text", [rect([200, 90], [50, 0]), text(64, PLUM, True, "MiddleLeft")]),
    ])
    return node("Page", [
        rect([1080, 1520], [0, 0], anchor=[0, 0.5], pivot=[0, 0.5]),
        {"type": "CarouselScrollViewElement"},
        {"type": "DailyChallengesScreen_ChallengeElem", "ElemRT": ref(p + ":RectTransform"),
         "CalendarPanelRT": ref(cal + ":RectTransform"), "m_Calendar": ref(cal + ":DailyChallengesScreen_Calendar"),
         "m_PlayBtn": ref(play_path + ":Button"), "m_playBtnModePanelStandard": ref(play_path + "/Standard"),
         "m_playBtnModePanelAd": ref(play_path + "/Ad"),
         "m_circlePreloader": ref(play_path + "/Spinner:CirclePreloader"),
         "m_CompletedCounterText": ref(p + "/Counter/Text:Text"),
         "m_IconNonCompleted": ref(cup + "/Grey:Image"), "m_IconCompleted": ref(cup + "/Gold:Image"),
         "m_IconParticlesAnim": ref(cup + "/Sparkles:DailyChallengesScreen_ParticlesAnim"),
         "m_ChestsProgressPanel": ref(p + "/ChestsPanel:DailyChallengesScreen_MonthProgressPanel"),
         "m_CupAnimator": ref(cup + "/CupSeq:SequenceTween"),
         "m_CupSprites": ["ui/dc/cup_%d" % m for m in range(1, 13)],
         "m_CupSpritesDisabled": ["ui/dc/cup_grey_%d" % m for m in range(1, 13)]},
    ], [
        node("Title", [rect([640, 100], [0, -60], anchor=[0.5, 1]), text(64, PLUM, True)]),
        cup_node,
        counter,
        progress_panel(),
        calendar,
    ])


def screen():
    arrows = []
    for name, x, sprite in (("LeftArrow", 90, "ui/atlas#icon_arrow_left"),
                            ("RightArrow", -90, "ui/atlas#icon_arrow_right")):
        anchor = [0, 1] if x > 0 else [1, 1]
        arrows.append(node(name, [rect([120, 120], [x, -60], anchor=anchor), image(sprite, raycast=True),
                                  {"type": "Button", "transition": "None"}, {"type": "ButtonAnim"},
                                  {"type": "SoundClickOnBtn"}]))
    carousel = node("Carousel", [
        rect(stretch=True, offset_min=[0, 230], offset_max=[0, -170]),
        image(color="#00000000", raycast=True),
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": ref("Body/Carousel/Content:RectTransform"), "horizontal": True,
         "vertical": False, "movementType": "Elastic", "inertia": True},
        {"type": "CarouselScrollViewHorizontalAdvanced", "viewPortRT": ref("Body/Carousel:RectTransform"),
         "contentRT": ref("Body/Carousel/Content:RectTransform"), "m_LeftBtn": ref("Body/Carousel/LeftArrow:Button"),
         "m_RightBtn": ref("Body/Carousel/RightArrow:Button"), "elemTemplate": ref(PAGE),
         "mSetElemWidthAsViewPort": True, "m_CenterElemsAfterMove": True},
    ], [
        node("Content", [rect([0, 0], [0, 0], anchor_min=[0, 0], anchor_max=[0, 1], pivot=[0, 0.5])],
             [month_page()]),
    ] + arrows)
    body = node("Body", [rect(stretch=True)], [
        node("TopBar", [rect([0, 170], [0, 0], anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1])], [
            node("Title", [rect([700, 110], [0, -10]), text(66, PLUM, True)] +
                 loca("key_dailychallenge_screen_title")),
            node("Settings", [rect([120, 120], [-90, 0], anchor=[1, 0.5]), image("ui/atlas#icon_gear", raycast=True),
                              {"type": "Button", "transition": "None"}, {"type": "ButtonAnim"},
                              {"type": "SoundClickOnBtn"}]),
        ]),
        carousel,
    ])
    medal = node("MedalAnim", [rect(stretch=True), {
        "type": "DailyChallengesScreen_MedalAnim", "m_MedalIconTr": ref("MedalAnim/Medal:RectTransform"),
        "m_FirstPointTr": ref("MedalAnim/FirstPoint:RectTransform"), "m_StartPos": [0, -200],
        "m_StartScale": 0.4, "m_FirstPointScale": 2.2, "m_EndScale": 0.8, "m_ToFirstPointDurationSec": 0.45,
        "m_ToEndDurationSec": 0.4, "m_StartDelaySec": 0.15}], [
        node("FirstPoint", [rect([10, 10], [0, 250])]),
        node("Medal", [rect([128, 128], [0, -200]), image("ui/dc/medal")]),
    ], active=False)
    preloader = node("ContentPreloader", [
        rect(stretch=True), {"type": "CanvasGroup"}, image(color=PAPER, raycast=True),
        {"type": "DailyChallengesScreen_ContentPreloader",
         "m_circlePreloader": ref("ContentPreloader/Spinner:CirclePreloader"),
         "m_hideSeq": ref("ContentPreloader:SequenceTween")},
        seq([step("CanvasGroupAlpha", "ContentPreloader", 0.25, 1.0, 0.0)]),
    ], [spinner("Spinner", "ContentPreloader/Spinner", [0, 0], 200)], active=False)
    chest_sprites = lambda kind: ["ui/dc/chest_%s_%d" % (kind, i) for i in range(THRESHOLDS)]
    return node(SCREEN, [
        rect(stretch=True),
        {"type": "DailyChallengesScreen", "mDontRegisterForEscape": True, "settingsBtn": ref("Body/TopBar/Settings:Button"),
         "m_ScrollView": ref("Body/Carousel:CarouselScrollViewHorizontalAdvanced"),
         "m_MedalAnim": ref("MedalAnim:DailyChallengesScreen_MedalAnim"),
         "m_ChestRewardAnimPrefab": "prefabs/Features/DCChestRewardAnim", "m_BodyGO": ref("Body"),
         "m_Blocker": ref("Blocker"), "m_ContentPreloader": ref("ContentPreloader:DailyChallengesScreen_ContentPreloader"),
         "m_ClosedChestSpritesBig": chest_sprites("closed"), "m_OpenChestSpritesBigTop": chest_sprites("lid"),
         "m_OpenChestSpritesBigBottom": chest_sprites("base")},
    ], [
        node("Background", [rect(stretch=True), image(color=PAPER, raycast=True)]),
        body,
        medal,
        node("Blocker", [rect(stretch=True), image(color="#00000000", raycast=True)], active=False),
        preloader,
    ])


# [Chest popup]

def chest_popup():
    icons = [[-150, 40, -20], [-60, 90, 10], [40, 70, -10], [140, 30, 15], [-100, -20, 5], [10, 10, -15],
             [110, -30, 20], [-40, -60, -5]]
    window_children = [
        node("Rays", [rect([700, 700], [0, 120]), image("ui/dc/rays"), {"type": "DCChestRewardAnimRotatedRays"}]),
        node("Glow", [rect([420, 420], [0, 120]), image("ui/dc/glow")]),
        node("Chest", [rect([360, 330], [0, 100])], [
            node("Closed", [rect([360, 330]), image("ui/dc/chest_closed_0")]),
            node("OpenBottom", [rect([360, 225], [0, -52]), image("ui/dc/chest_base_0")], active=False),
            node("OpenTop", [rect([360, 180], [0, 110]), image("ui/dc/chest_lid_0")], active=False),
        ]),
        node("Reward", [rect([180, 180], [0, 150]), image("ui/atlas#icon_hint_big")]),
        node("Icons", [rect([10, 10], [0, 150])], [
            node("Icon", [rect([150, 150]), image("ui/atlas#icon_hint_big")], active=False),
        ]),
        node("Count", [rect([300, 110], [0, -120]), text(84, WHITE, True)]),
        button("GetBtn", "Window/GetBtn", [360, 150], [-200, -330], "ui/atlas#button_mint", "key_dailychallenge_chest_get"),
        button("DoubleBtn", "Window/DoubleBtn", [360, 150], [200, -330], "ui/atlas#button_honey",
               "key_dailychallenge_chest_double",
               extra_children=[node("AdIcon", [rect([70, 70], [-120, 8]), image("ui/atlas#icon_ad")]),
                               spinner("Spinner", "Window/DoubleBtn/Spinner", [0, 8], 100)]),
    ]
    # The label of Double leaves room for the advertisement mark.
    window_children[-1]["children"][-1]["components"][0]["offsetMin"] = [90, 18]
    show_steps = [
        step("Scale", "Window", 0.35, 0.0, 1.0, ease="OutBack"),
        step("CanvasGroupAlpha", "", 0.25, 0.0, 1.0, append="Join"),
        {"AppendType": "AppendInterval", "Duration": 0.45},
        step("Scale", "Window/Chest", 0.2, 1.0, 1.15, ease="OutQuad", delay=0.1),
        step("ActivateObject", "Window/Chest/Closed", active=False),
        step("ActivateObject", "Window/Chest/OpenBottom", active=True),
        step("ActivateObject", "Window/Chest/OpenTop", active=True),
        step("Scale", "Window/Chest", 0.2, 1.15, 1.0, ease="InQuad"),
        step("Scale", "Window/Reward", 0.35, 0.0, 1.0, ease="OutBack", append="Join"),
    ]
    hide_steps = [
        step("CanvasGroupAlpha", "", 0.25, 1.0, 0.0),
        step("Scale", "Window", 0.25, 1.0, 0.0, ease="InCubic", append="Join"),
    ]
    return node("DCChestRewardAnim", [
        rect(stretch=True), {"type": "CanvasGroup"},
        {"type": "DCChestRewardAnim", "m_ChestClosed": ref("Window/Chest/Closed:Image"),
         "m_ChestOpenTop": ref("Window/Chest/OpenTop:Image"), "m_ChestOpenBottom": ref("Window/Chest/OpenBottom:Image"),
         "m_RewardCountText": ref("Window/Count:Text"), "m_RewardIconImg": ref("Window/Icons/Icon:Image"),
         "m_RewardGlowImg": ref("Window/Glow:Image"), "m_RewardRaysImg": ref("Window/Rays:Image"),
         "m_HintsCounterText": ref("HintCounter/Count:Text"),
         "m_AdPreloader": ref("Window/DoubleBtn/Spinner:CirclePreloader"),
         "m_HintCountPanel": ref("HintCounter:DCChestRewardAnimHintCounterPanel"),
         "m_GetRewardBtn": ref("Window/GetBtn:Button"), "m_DoubleRewardBtn": ref("Window/DoubleBtn:Button"),
         "m_HintIcon": "ui/atlas#icon_hint_big", "m_ShowSeq": ref("ShowSeq:SequenceTween"),
         "m_HideSeq": ref("HideSeq:SequenceTween"),
         "m_RewardIconsSettings": [{"StartAnchoredPosition": [x, y], "StartRotation": [0, 0, r]} for x, y, r in icons],
         "m_RewardIconsStartScale": 0.5, "m_RewardIconsFinalScale": 0.35, "m_RewardIconsShowDuration": 0.2,
         "m_RewardIconsThrowDuration": 0.3},
    ], [
        node("Fader", [rect(stretch=True), image(color="#3B2F4AB0", raycast=True)]),
        node("HintCounter", [rect([260, 110], [-170, -110], anchor=[1, 1]), image("ui/atlas#pill", sliced=True, color="#FFF4D2"),
                             {"type": "DCChestRewardAnimHintCounterPanel", "m_CountText": ref("HintCounter/Count:Text"),
                              "m_Icon": ref("HintCounter/Icon"), "m_Sequence": ref("HintCounter:SequenceTween")},
                             seq([step("Scale", "HintCounter", 0.08, 1.0, 1.15), step("Scale", "HintCounter", 0.1, 1.15, 1.0)])],
             [node("Icon", [rect([90, 90], [-70, 0]), image("ui/atlas#icon_hint")]),
              node("Count", [rect([140, 90], [40, 0]), text(56, PLUM, True)])]),
        node("Window", [rect([900, 1000], [0, 40])], [
            node("Title", [rect([800, 110], [0, 400]), text(70, WHITE, True)] + loca("key_dailychallenge_chest_title")),
        ] + window_children),
        node("ShowSeq", [rect([1, 1]), seq(show_steps)]),
        node("HideSeq", [rect([1, 1]), seq(hide_steps)]),
    ])


# [Help popup]

def help_popup():
    dots = []
    for i, x in ((0, -30), (1, 30)):
        path = "Window/Dots/Dot%d" % i
        dots.append(node("Dot%d" % i, [rect([40, 40], [x, 0]), image("ui/atlas#pill", color="#E0D4F5"),
                                        {"type": "Toggle", "isOn": i == 0, "graphic": ref(path + "/On:Image"),
                                         "interactable": False}],
                         [node("On", [rect(stretch=True), image("ui/atlas#pill", color=VIOLET_DEEP)])]))
    return node("DailyChallengesHelpScreen", [
        rect(stretch=True), {"type": "CanvasGroup"},
        {"type": "DailyChallenges_HelpScreenView", "isPopup": True, "backFadeValue": 0.68,
         "backgroundFaderImg": ref("Fader:Image"), "windowRt": ref("Window:RectTransform"),
         "m_IconImg": ref("Window/Icon:Image"), "m_DescrText": ref("Window/Description:Text"),
         "m_BtnText": ref("Window/NextBtn/Label:Text"), "m_SectionIndicator0": ref("Window/Dots/Dot0:Toggle"),
         "m_SectionIndicator1": ref("Window/Dots/Dot1:Toggle"), "m_NextBtn": ref("Window/NextBtn:Button"),
         "m_Icons": {"FirstScreen": "ui/dc/help_calendar", "SecondScreen": "ui/dc/cup_1"},
         "m_Particles0": ref("Window/Particles0:DailyChallengesScreen_ParticlesAnim"),
         "m_Particles1": ref("Window/Particles1:DailyChallengesScreen_ParticlesAnim")},
    ], [
        node("Fader", [rect(stretch=True), image(color="#3B2F4A", raycast=True)]),
        node("Window", [rect([900, 1100], [0, 40])], [
            node("Shadow", [rect(stretch=True, offset_min=[-48, -64], offset_max=[48, 32]),
                            image("ui/popups/window_shadow", sliced=True)]),
            node("Panel", [rect(stretch=True), image("ui/popups/window", raycast=True, sliced=True)]),
            node("Header", [rect([-12, 180], [0, -6], anchor_min=[0, 1], anchor_max=[1, 1], pivot=[0.5, 1]),
                            image("ui/popups/header", sliced=True)],
                 [node("Title", [rect(stretch=True, offset_min=[60, 8], offset_max=[-60, 0]), text(60, PLUM, True)]
                       + loca("key_dailychallenge_screen_title"))]),
            sparkles("Particles0", "Window/Particles0", 480),
            sparkles("Particles1", "Window/Particles1", 380),
            node("Icon", [rect([400, 320], [0, 140]), image("ui/dc/help_calendar", preserveAspect=True)]),
            node("Description", [rect([780, 220], [0, -170]), text(46, "#6E6A78")] + loca()),
            node("Dots", [rect([120, 40], [0, -310])], dots),
            button("NextBtn", "Window/NextBtn", [440, 150], [0, -430], "ui/atlas#button_mint", None),
        ]),
    ])


def write(relative, doc):
    path = os.path.join(PREFABS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    write("Features/DailyChallengesScreen.json", screen())
    write("Features/DCChestRewardAnim.json", chest_popup())
    write("DailyChallengesHelpScreen.json", help_popup())
