#!/usr/bin/env python3
"""Writes content/scenes/Menu.json: the main menu over a small night
skyline, with the start-up, main, settings, level, exit and loading panels,
and the intro comic that opens over them on a device's first start.

    tools/menu/make_menu_scene.py [OUT]    (OUT defaults to content/scenes/Menu.json)
"""
import json
import pathlib
import random
import sys

WHITE = [1, 1, 1, 1]


def rect(**fields):
    return {"type": "RectTransform", "fields": fields}


def full():
    return rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def text(caption, size=44, key=None, align=4, color=WHITE):
    components = [{"type": "Text", "fields": {"text": caption, "fontSize": size, "alignment": align,
                                               "color": color, "raycastTarget": False}}]
    if key:
        components.append({"type": "XLocalize", "fields": {"Key": key}})
    return components


def label(name, caption, key=None, size=44, **placement):
    return {"name": name, "components": [rect(**placement)] + text(caption, size, key)}


def button(path, caption, key, action, pos, colour=(0.3, 0.55, 0.85, 1), size=(520, 110), extra=None):
    name = path.split("/")[-1]
    components = [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=list(pos), sizeDelta=list(size)),
                  {"type": "Image", "fields": {"sprite": "ui/Button", "type": 2, "color": list(colour)}},
                  {"type": "Button", "fields": {"targetGraphic": path}}]
    if action is not None:
        components.append({"type": "MainMenuButton", "fields": {"action": action}})
    components += extra or []
    return {"name": name, "components": components,
            "children": [label("Label", caption, key, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])]}


def panel(name, size, children, active=False, extra=None):
    inner = {"name": "Box", "components": [rect(sizeDelta=list(size)),
                                            {"type": "Image", "fields": {"sprite": "ui/Panel", "type": 2,
                                                                         "color": [0.12, 0.15, 0.22, 0.94]}}],
             "children": children}
    return {"name": name, "active": active, "components": [full()] + (extra or []), "children": [inner]}


def slider(path, pos):
    return {"name": path.split("/")[-1],
            "components": [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=list(pos), sizeDelta=[560, 40]),
                           {"type": "Image", "fields": {"sprite": "ui/White", "color": [0.3, 0.3, 0.35, 1]}},
                           {"type": "Slider", "fields": {"fillRect": path + "/Fill", "handleRect": path + "/Handle",
                                                         "minValue": 0, "maxValue": 1, "value": 1}}],
            "children": [{"name": "Fill", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                                                          {"type": "Image", "fields": {"sprite": "ui/White",
                                                                                       "color": [0.3, 0.8, 0.4, 1],
                                                                                       "raycastTarget": False}}]},
                         {"name": "Handle", "components": [rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], sizeDelta=[56, 56]),
                                                            {"type": "Image", "fields": {"sprite": "ui/Knob"}}]}]}


def skyline(rng):
    """Dark blocks of towers with lit windows behind the menu."""
    objects = [{"name": "Ground", "position": [0, -0.5, 40], "scale": [400, 1, 200],
                "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "material": {"color": [0.08, 0.1, 0.12, 1]}}}]}]
    for i in range(36):
        x = -90 + i * 5 + rng.uniform(-1, 1)
        height = rng.uniform(10, 60)
        depth = rng.uniform(50, 90)
        shade = rng.uniform(0.12, 0.25)
        objects.append({"name": f"Tower{i}", "position": [x, height / 2, depth], "scale": [4.2, height, 6],
                        "components": [{"type": "MeshRenderer",
                                        "fields": {"mesh": "Box", "material": {"color": [shade, shade * 1.05, shade * 1.3, 1],
                                                                               "texture": "textures/Facade"}}}]})
    return objects


LOADING_TIPS = ["tip_points", "tip_rating", "tip_shop", "tip_cards", "tip_fly"]


def levels_panel(menu):
    """The level grid, filled with one button per level the first time the
    panel shows; five tiles fit a row, the rows centred in the box."""
    box = f"{menu}/LevelsPanel/Box"
    grid = {"name": "Grid", "components": [
        rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 20], sizeDelta=[1000, 400]),
        {"type": "GridLayoutGroup", "fields": {"cellSize": [180, 180], "spacing": [24, 24], "childAlignment": 4}}]}
    return panel("LevelsPanel", (1100, 760), [
        label("Title", "Choose a level", "menu_levels", 64, anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
              anchoredPosition=[0, -30], sizeDelta=[0, 100]),
        grid,
        button(f"{box}/Back", "Back", "Back", 4, (0, -290)),
    ], extra=[{"type": "LevelsUI", "fields": {"levelButton": "templates/ui/LevelButton", "container": f"{box}/Grid"}}])


def loading_label():
    """The loading screen's label cycles through tips; the loader stops them
    when it asks for a touch. No XLocalize on it: the tips own its text."""
    placement = rect(anchorMin=[0.05, 0.45], anchorMax=[0.95, 0.6], sizeDelta=[0, 0])
    return {"name": "Label", "components": [placement] + text("Loading...", 56) + [
        {"type": "RandomText", "fields": {"changeTime": 3, "locKeys": LOADING_TIPS}}]}


COMIX_PAGES = 6


def comix():
    """The intro comic, inactive until its shower opens it: a black back that
    catches every tap, the page, and the caption under it."""
    root = "Comix"
    page = {"name": "Page", "components": [
        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -24], sizeDelta=[1400, 788]),
        {"type": "Image", "fields": {"sprite": "comic/page1", "raycastTarget": False}}]}
    caption = {"name": "Caption", "components": [
        rect(anchorMin=[0.05, 0], anchorMax=[0.95, 0], pivot=[0.5, 0], anchoredPosition=[0, 64], sizeDelta=[0, 190])]
        + text("", 44)}
    tap = label("Tap", "Tap to continue", "comix_tap", 30, anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                anchoredPosition=[0, 16], sizeDelta=[0, 50])
    back = {"name": "Back", "active": False,
            "components": [full(), {"type": "Image", "fields": {"sprite": "ui/White", "color": [0.02, 0.02, 0.04, 1]}}],
            "children": [page, caption, tap]}
    return {"name": root, "active": False,
            "components": [{"type": "Canvas", "fields": {"sortingOrder": 50}},
                           {"type": "ComixScript", "fields": {
                               "back": f"{root}/Back", "comixImage": f"{root}/Back/Page",
                               "comixText": f"{root}/Back/Caption",
                               "comixSprites": [f"comic/page{n}" for n in range(1, COMIX_PAGES + 1)],
                               "comixTexts": [f"comix_{n}" for n in range(1, COMIX_PAGES + 1)]}}],
            "children": [back]}


def main():
    rng = random.Random(7)
    menu = "Menu"
    main_panel = panel("MainPanel", (760, 980), [
        label("Title", "HeroCity", None, 96, anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
              anchoredPosition=[0, -40], sizeDelta=[0, 130]),
        button(f"{menu}/MainPanel/Box/Play", "Play", "Play", 0, (0, 230), (0.3, 0.7, 0.35, 1)),
        button(f"{menu}/MainPanel/Box/Shop", "Shop", "menu_shop", 7, (-135, 100), (0.85, 0.6, 0.2, 1), (250, 100)),
        button(f"{menu}/MainPanel/Box/Cards", "Cards", "menu_cards", 9, (135, 100), (0.55, 0.4, 0.8, 1), (250, 100)),
        button(f"{menu}/MainPanel/Box/Board", "Leaders", "menu_board", 8, (-135, -20), (0.3, 0.6, 0.7, 1), (250, 100)),
        button(f"{menu}/MainPanel/Box/Profile", "Profile", "menu_profile", 10, (135, -20), (0.3, 0.6, 0.7, 1),
               (250, 100)),
        button(f"{menu}/MainPanel/Box/Settings", "Settings", "Settings", 2, (-135, -150), size=(250, 100)),
        button(f"{menu}/MainPanel/Box/VK", "VK", None, 12, (135, -150), (0.27, 0.47, 0.72, 1), (250, 100)),
        button(f"{menu}/MainPanel/Box/Training", "Training", "menu_training", 13, (-135, -290), (0.3, 0.7, 0.35, 1),
               (250, 100)),
        button(f"{menu}/MainPanel/Box/Exit", "Exit", "Exit", 3, (135, -290), (0.55, 0.3, 0.3, 1), (250, 100)),
        button(f"{menu}/MainPanel/Box/Website", "Website", "menu_quelm", 11, (-135, -410), (0.3, 0.6, 0.7, 1),
               (250, 90)),
        button(f"{menu}/MainPanel/Box/Rate", "Rate us", "menu_rate", None, (135, -410), (0.85, 0.6, 0.2, 1), (250, 90),
               extra=[{"type": "RateButton"}]),
    ], active=False)
    settings = panel("SettingsPanel", (900, 820), [
        label("Title", "Settings", "Settings", 64, anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
              anchoredPosition=[0, -30], sizeDelta=[0, 100]),
        label("LanguageCaption", "Language", "Language", 40, anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5],
              anchoredPosition=[0, 230], sizeDelta=[600, 60]),
        button(f"{menu}/SettingsPanel/Box/Previous", "<", None, None, (-300, 160), size=(110, 90)),
        label("LanguageName", "", None, 48, anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 160],
              sizeDelta=[460, 90]),
        button(f"{menu}/SettingsPanel/Box/Next", ">", None, None, (300, 160), size=(110, 90)),
        label("SoundCaption", "Sound", "Sound", 40, anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5],
              anchoredPosition=[0, 70], sizeDelta=[600, 60]),
        slider(f"{menu}/SettingsPanel/Box/SoundVolume", (0, 10)),
        label("MusicCaption", "Music", "Music", 40, anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5],
              anchoredPosition=[0, -70], sizeDelta=[600, 60]),
        slider(f"{menu}/SettingsPanel/Box/MusicVolume", (0, -130)),
        button(f"{menu}/SettingsPanel/Box/Back", "Back", "Back", 4, (0, -290)),
    ], extra=[{"type": "LanguageChoice", "fields": {"previous": f"{menu}/SettingsPanel/Box/Previous",
                                                      "next": f"{menu}/SettingsPanel/Box/Next",
                                                      "label": f"{menu}/SettingsPanel/Box/LanguageName"}},
              {"type": "SoundSettings", "fields": {"soundVolume": f"{menu}/SettingsPanel/Box/SoundVolume",
                                                   "musicVolume": f"{menu}/SettingsPanel/Box/MusicVolume"}}])
    exit_panel = panel("ExitPanel", (760, 440), [
        label("Title", "Exit", "Exit", 60, anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
              anchoredPosition=[0, -40], sizeDelta=[0, 100]),
        button(f"{menu}/ExitPanel/Box/Yes", "Yes", "Yes", 3, (-170, -60), (0.55, 0.3, 0.3, 1), (300, 110)),
        button(f"{menu}/ExitPanel/Box/No", "No", "No", 4, (170, -60), (0.3, 0.7, 0.35, 1), (300, 110)),
    ])
    init_panel = {"name": "InitPanel", "components": [full()], "children": [
        label("Notify", "Loading", None, 48, anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        button(f"{menu}/InitPanel/Confirm", "OK", "OK", 4, (0, -160), size=(300, 100))]}
    loading = {"name": "LoadingPanel", "active": False,
               "components": [full(), {"type": "Image", "fields": {"sprite": "ui/White", "color": [0.04, 0.05, 0.09, 1]}},
                              {"type": "LevelLoader", "fields": {"loadingBar": f"{menu}/LoadingPanel/Bar",
                                                                 "loadingText": f"{menu}/LoadingPanel/Label"}}],
               "children": [loading_label(),
                            # The bar's track, so that an empty bar still shows where it fills.
                            {"name": "Track", "components": [rect(anchorMin=[0.2, 0.35], anchorMax=[0.8, 0.4], sizeDelta=[0, 0]),
                                                             {"type": "Image", "fields": {"sprite": "ui/White",
                                                                                          "color": [0.16, 0.18, 0.24, 1]}}]},
                            {"name": "Bar", "components": [rect(anchorMin=[0.2, 0.35], anchorMax=[0.8, 0.4], sizeDelta=[0, 0]),
                                                           {"type": "Image", "fields": {"sprite": "ui/White", "type": 1,
                                                                                        "fillMethod": 0, "fillAmount": 0,
                                                                                        "color": [0.3, 0.8, 0.4, 1]}}]}]}
    canvas = {"name": menu, "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}},
                                           {"type": "MainMenu", "fields": {
                                               "initPanel": f"{menu}/InitPanel", "mainPanel": f"{menu}/MainPanel",
                                               "settingsPanel": f"{menu}/SettingsPanel", "exitPanel": f"{menu}/ExitPanel",
                                               "levelsPanel": f"{menu}/LevelsPanel",
                                               "loadingPanel": f"{menu}/LoadingPanel",
                                               "exitButton": f"{menu}/MainPanel/Box/Exit",
                                               "shopButton": f"{menu}/MainPanel/Box/Shop",
                                               "confirmButton": f"{menu}/InitPanel/Confirm",
                                               "notify": f"{menu}/InitPanel/Notify"}}],
              "children": [init_panel, main_panel, settings, levels_panel(menu), exit_panel, loading]}
    scene = {"name": "Menu", "objects": skyline(rng) + [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 12, -30], "rotation": [-8, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
        {"name": "Sun", "rotation": [30, -40, 0], "components": [{"type": "DirectionalLight"}]},
        canvas,
        {"name": "MMusic", "template": "sounds/Music"},
        # After the menu, so that the comic comes to the front over it.
        comix(),
        {"name": "ComixShower", "components": [{"type": "ComixShower", "fields": {"comix": "Comix"}}]}]}
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parents[2] / "content" / "scenes" / "Menu.json"
    out.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
