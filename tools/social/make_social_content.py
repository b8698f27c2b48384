#!/usr/bin/env python3
"""Writes the social network's content (committed output): the VK window
and the join-group dialog templates, the starter scene and the photo
placeholder of the VK window's cards.

    tools/social/make_social_content.py
"""
import json
import math
import pathlib
import struct
import zlib

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
WHITE = [1, 1, 1, 1]
VK_BLUE = [0.27, 0.47, 0.72, 1]


def rect(**fields):
    return {"type": "RectTransform", "fields": fields}


def full():
    return rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


def centred(pos, size):
    return rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=list(pos), sizeDelta=list(size))


def text(caption, size, key=None, color=WHITE):
    components = [{"type": "Text", "fields": {"text": caption, "fontSize": size, "alignment": 4, "color": color,
                                               "raycastTarget": False}}]
    if key:
        components.append({"type": "XLocalize", "fields": {"Key": key}})
    return components


def label(name, caption, key, size, pos, box):
    return {"name": name, "components": [centred(pos, box)] + text(caption, size, key)}


def button(path, caption, key, action, pos, size=(300, 90), colour=VK_BLUE, font=38):
    return {"name": path.split("/")[-1],
            "components": [centred(pos, size),
                           {"type": "Image", "fields": {"sprite": "ui/Button", "type": 2, "color": list(colour)}},
                           {"type": "Button", "fields": {"targetGraphic": path}},
                           {"type": "VkButton", "fields": {"action": action}}],
            "children": [{"name": "Label", "components": [full()] + text(caption, font, key)}]}


def box(name, size, children, active=True):
    return {"name": name, "active": active,
            "components": [centred((0, 0), size),
                           {"type": "Image", "fields": {"sprite": "ui/Panel", "type": 2,
                                                        "color": [0.12, 0.15, 0.22, 1]}}],
            "children": children}


def card(path, kind, pos, invite_action=None):
    """A user's card: photo and name, and for a friend an invitation button."""
    height = 330 if invite_action is not None else 290
    photo_y = 50 if invite_action is not None else 30
    children = [{"name": "Photo", "components": [centred((0, photo_y), (200, 200)),
                                                 {"type": "Image", "fields": {"sprite": "ui/social/NoPhoto"}}]},
                label("Name", "", None, 32, (0, photo_y - 130), (300, 50))]
    if invite_action is not None:
        children.append(button(f"{path}/Invite", "Invite", "VK_invite", invite_action, (0, -132), (240, 52), font=30))
    return {"name": path.split("/")[-1],
            "components": [centred(pos, (320, height)),
                           {"type": "Image", "fields": {"sprite": "ui/Panel", "type": 2,
                                                        "color": [0.2, 0.25, 0.34, 1]}},
                           {"type": kind, "fields": {"t": f"{path}/Name", "i": f"{path}/Photo",
                                                     "noPhoto": "ui/social/NoPhoto"}}],
            "children": children}


def vk_window():
    root = "VkIntegrationUI"
    main = "MainWindow/Box"
    friends = [card(f"{main}/Friend{k}", "FriendManager", (-540 + 360 * k, -115), 6) for k in range(4)]
    main_window = {"name": "MainWindow", "components": [full()], "children": [box("Box", (1560, 1040), [
        label("Title", "Friends on VK", "VK_title", 60, (0, 470), (1200, 80)),
        card(f"{main}/Player", "UserManager", (0, 260)),
        *friends,
        button(f"{main}/GameGroup", "Game group", "VK_btn_game_group", 4, (-555, -420), (360, 90), font=32),
        button(f"{main}/MakerGroup", "Makers' group", "VK_btn_maker_group", 5, (-185, -420), (360, 90), font=32),
        button(f"{main}/Logout", "Log out", "VK_logout", 3, (185, -420), (360, 90), [0.55, 0.3, 0.3, 1], 32),
        button(f"{main}/Close", "Close", "VK_close", 1, (555, -420), (360, 90), [0.35, 0.38, 0.45, 1], 32),
    ])]}
    logout_window = {"name": "LogoutWindow", "active": False, "components": [full()], "children": [box("Box", (1100, 600), [
        label("Title", "Friends on VK", "VK_title", 60, (0, 210), (1000, 90)),
        label("Hint", "Log in to VK to see your friends and invite them to the game", "VK_login_hint", 40, (0, 50),
              (960, 180)),
        button("LogoutWindow/Box/Login", "Log in", "VK_login", 2, (-190, -170), (340, 100)),
        button("LogoutWindow/Box/Close", "Close", "VK_close", 1, (190, -170), (340, 100), [0.35, 0.38, 0.45, 1]),
    ])]}
    return {"name": root,
            "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}},
                           {"type": "VkIntegrationUI", "fields": {"mainWindow": "MainWindow",
                                                                  "logoutWindow": "LogoutWindow"}},
                           {"type": "VkIntegrationController"}],
            "children": [{"name": "Shade", "components": [full(), {"type": "Image", "fields": {
                "sprite": "ui/White", "color": [0, 0, 0, 0.6]}}]}, main_window, logout_window]}


def join_dialog():
    return {"name": "VkjoinGroupWindow",
            "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}},
                           {"type": "VkJoinGroupWindow", "fields": {
                               "redirectButton": "Box/Open", "joinButton": "Box/Join", "closeButton": "Box/Close",
                               "alertText": "Box/Text"}}],
            "children": [{"name": "Shade", "components": [full(), {"type": "Image", "fields": {
                "sprite": "ui/White", "color": [0, 0, 0, 0.55]}}]},
                box("Box", (1100, 520), [
                    label("Text", "", None, 44, (0, 90), (1000, 220)),
                    plain_button("Box/Open", "Open the page", "VK_open_group", (-350, -150)),
                    plain_button("Box/Join", "Join", "VK_join", (0, -150), [0.3, 0.7, 0.35, 1]),
                    plain_button("Box/Close", "Close", "VK_close", (350, -150), [0.35, 0.38, 0.45, 1]),
                ])]}


def plain_button(path, caption, key, pos, colour=VK_BLUE):
    """A dialog's button: the dialog binds its click itself."""
    made = button(path, caption, key, 0, pos, (320, 100), colour)
    made["components"] = [c for c in made["components"] if c["type"] != "VkButton"]
    return made


def starter_scene():
    root = "Starter"
    canvas = {"name": root, "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}], "children": [
        {"name": "Background", "components": [full(), {"type": "Image", "fields": {
            "sprite": "ui/White", "color": [0.05, 0.07, 0.12, 1]}}]},
        label("Title", "HeroCity", None, 120, (0, 220), (1200, 180)),
        button(f"{root}/MainMenu", "Menu", "Menu", 9, (0, -20), (520, 110), [0.3, 0.7, 0.35, 1], 44),
        button(f"{root}/VK", "VK", None, 0, (0, -170), (520, 110), VK_BLUE, 44),
    ]}
    return {"name": "StarterScene", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
        canvas]}


def write_png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x + 0.5, y + 0.5))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def no_photo(x, y):
    """A grey head-and-shoulders silhouette on a lighter square."""
    s = 200.0
    head = math.hypot(x - s / 2, y - s * 0.38) - s * 0.18
    shoulders = math.hypot((x - s / 2) / 1.35, y - s * 1.02) - s * 0.36
    inside = max(0.0, min(1.0, 0.5 - min(head, shoulders)))
    base, figure = 0.62, 0.36
    v = int(round(255 * (base + (figure - base) * inside)))
    return (v, v, int(round(v * 1.05)) if v < 243 else 255, 255)


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n")
    print(f"wrote {path}")


def main():
    write_json(CONTENT / "templates" / "VkIntegration" / "VkIntegrationUI.json", vk_window())
    write_json(CONTENT / "templates" / "VkjoinGroupWindow.json", join_dialog())
    write_json(CONTENT / "scenes" / "StarterScene.json", starter_scene())
    photo = CONTENT / "ui" / "social" / "NoPhoto.png"
    photo.parent.mkdir(parents=True, exist_ok=True)
    write_png(photo, 200, no_photo)
    print(f"wrote {photo}")


if __name__ == "__main__":
    main()
