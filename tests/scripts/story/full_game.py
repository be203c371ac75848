#!/usr/bin/env python3
"""Prints full_game.play: one whole game of 96 turns, played from the title screen to the ending.

Every random draw of the game is queued with `rand` right before the click that makes it; the
values come from this script's own seeded generator, so the game stays varied but the script
knows each outcome. It keeps its own copy of the stats, follows the game's rules for the places
it visits, picks the next action from that copy as a player would, and asserts the stored values
after every action and settlement. The endings are worked out from the final copy.

    python3 tests/scripts/story/full_game.py > tests/scripts/story/full_game.play
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "..", "data")

# Calendar.
CLOSED = {0, 1, 2, 5, 13, 14, 15, 25, 26, 27, 30, 38, 39, 40, 50, 51, 52, 55, 63, 64, 65, 75, 76,
          77, 80, 88, 89, 90}
EXAMS = {12: (17, 24, 29), 24: (35, 43, 49), 37: (53, 61, 67), 49: (71, 79, 85),
         62: (89, 97, 103), 74: (107, 115, 119), 87: (125, 133, 139)}
VALENTINE_NOTICE = {14, 39, 64, 89}
VALENTINE_CHOICE = {15, 40, 65, 90}
UNION = {6, 31, 56, 81}
APRIL_FOOLS = {18, 43, 68, 93}
NATIONAL_DAY = {5, 30, 55, 80}
LAST_TURN = 96

HEROINES = ("fengxiao", "xueling", "qinyi")
HEROINE_BUTTON = {"fengxiao": "FengxiaoButton", "xueling": "XuelingButton", "qinyi": "QinyiButton"}
PRANK = {1: "fengxiao", 2: "xueling", 3: "qinyi"}
PRANK_ANSWERS = ("HaoyaButton", "BuxingButton", "WenhaoButton")

# Rival growth rows (field, amount); row 23 differs by class.
RIVAL_ROWS = {}
for d, row in [((0, 1), ("qinyu_meili", 1)), ((2,), ("qinyu_meili", 2)), ((3, 4), ("qinyu_tech", 1)),
               ((5, 14), ("qinyu_tech", 2)), ((6, 7), ("qinyu_money", 200)), ((8,), ("qinyu_money", 400)),
               ((9, 10), ("qinyu_heart", 1)), ((11,), ("qinyu_heart", 2)),
               ((12, 13, 22), ("qinyu_love_fengxiao", 1)), ((15, 16, 17, 18, 19), ("qinyu_love_qinyi", 1)),
               ((20, 21), ("qinyu_love_xueling", 1))]:
    for v in d:
        RIVAL_ROWS[v] = row

INVITATIONS = {0: "fengxiao", 1: "fengxiao", 2: "xueling", 3: "xueling", 4: "qinyi", 5: "qinyi",
               6: "qinyu", 7: "qinyu"}

NEW_GAME = dict(power=5, heart=5, tech=0, meili=10, money=3000, time=0, food=0, buzhu=0, cunkuan=0,
                love_fengxiao=0, love_xueling=0, love_qinyi=0, love_qinyu=0, qianyueyiren=0, xianhua=0,
                ganmao=0, feiyan=0, youleyuan_fengxiao=0, youleyuan_qinyi=0, youleyuan_xueling=0,
                youleyuan_qinyu=0, kaixueshijian1=0, zhuzi=0, qinyu_money=3000, qinyu_tech=10,
                qinyu_meili=0, qinyu_heart=0, qinyu_love_fengxiao=0, qinyu_love_xueling=0,
                qinyu_love_qinyi=0, shijian1=0, shijian2=0, shijian3=0, shijian4=0, shijian7=0)


def band(r):
    """The three-band outcome of a 0..9 draw: common 3-9, good 1-2, bad 0."""
    return "common" if r >= 3 else ("good" if r >= 1 else "bad")


class Game:
    def __init__(self, seed):
        self.s = dict(NEW_GAME)
        self.rng = random.Random(seed)
        self.lines = []
        self.draws = []
        self.answers = 0
        self.log = []

    # Output.
    def emit(self, *lines):
        self.lines.extend(lines)

    def draw(self, lo, hi):
        v = self.rng.randint(lo, hi)
        self.draws.append(v)
        return v

    def queue(self):
        if self.draws:
            self.emit("rand " + " ".join(map(str, self.draws)))
            self.draws = []

    def add(self, **changes):
        for k, v in changes.items():
            self.s[k] += v

    def act(self, button, message, effect=None, dismiss=True):
        """Clicks an action button whose outcome `effect` decides (it may draw); checks the message
        shown and every stored field the action changed, then dismisses the message."""
        before = dict(self.s)
        if effect:
            message = effect() or message
        self.shown = message
        self.queue()
        self.emit(f"click {button}", f"expect visible {message}")
        for k in self.s:
            if self.s[k] != before[k]:
                self.emit(f"expect key {k} {self.s[k]}")
        if dismiss:
            self.emit("press", f"expect hidden {message}")

    def go(self, button, screen):
        self.emit(f"click {button}", f"expect screen {screen}")

    def check(self, *keys):
        for k in keys:
            self.emit(f"expect key {k} {self.s[k]}")

    # Opening.
    def opening(self):
        with open(os.path.join(DATA, "story", "intro.txt"), encoding="utf-8") as f:
            lines = f.read().split("\n")
        # Every draw is queued, so the seed only matters if the game draws more than expected.
        self.emit("# Title, intro dialog, choice screen, crawl.", "seed 20240601", "expect screen 0",
                  "click StartButton", "expect screen 1")
        # Line 0 is up; one press per further line, and one after the last hands over.
        self.emit(*["press"] * len(lines), "wait 1.6", "expect screen 2", "click QuerenButton",
                  "expect screen 3", "expect hidden StartButton", "wait 15", "expect visible StartButton",
                  "click StartButton", "expect screen 4")
        self.check("power", "heart", "tech", "meili", "money", "time")

    # The dorm, each time it opens.
    def dorm(self):
        s = self.s
        t = s["time"]
        if self.lines[-1] != "expect screen 4":
            self.emit("expect screen 4")
        if t == 3 and s["kaixueshijian1"] == 0:
            self.emit("expect visible Xuanban", "expect hidden SleepButton", "click XuanbanClose",
                      "expect hidden Xuanban")
        if t in EXAMS and s["shijian1"] == 0:
            self.emit("expect visible Qimokaoshi", "expect hidden WaichuButton", "click QimokaoshiClose",
                      "expect hidden Qimokaoshi")
        if t in VALENTINE_NOTICE and s["shijian3"] == 0 and s["xianhua"] == 0:
            s["shijian3"] = 1
            self.emit("expect visible Qingrenjiedaole", "expect key shijian3 1",
                      "click QingrenjiedaoleClose", "expect hidden Qingrenjiedaole")
        if t in VALENTINE_CHOICE and s["shijian3"] == 0:
            h = max(HEROINES, key=lambda n: s["love_" + n])
            self.emit("expect visible QingrenjiedaoleButton", "expect hidden SleepButton")
            msg = h.capitalize() + "_qingrenjieText" if s["xianhua"] >= 1 else "MeimaihuaText"

            def give():
                if s["xianhua"] >= 1:
                    s["xianhua"] -= 1
                    s["love_" + h] += 10
                s["shijian3"] += 1
            self.act(HEROINE_BUTTON[h], msg, give)
            self.log.append(f"turn {t}: Valentine's flowers for {h}" if msg != "MeimaihuaText"
                            else f"turn {t}: Valentine's Day without flowers")
        if t in UNION and s["shijian2"] == 0:
            s["shijian2"] = 1
            self.emit("expect visible Xueshenghuinaxin", "expect key shijian2 1",
                      "click XueshenghuinaxinClose", "expect hidden Xueshenghuinaxin")
        if t in APRIL_FOOLS and s["shijian4"] == 0:
            f, x, q = s["love_fengxiao"], s["love_xueling"], s["love_qinyi"]
            s["shijian4"] = 1 if f >= x and f >= q else (2 if x >= f and x >= q else 3)
        if s["shijian4"] >= 1:
            h = PRANK.get(s["shijian4"], "qinyi")
            self.emit(f"expect key shijian4 {s['shijian4']}", f"expect visible {h.capitalize()}_yurenjieText",
                      "expect visible BuxingButton")

            def answer():
                s["love_" + h] += 2
                s["shijian4"] = 0
                s["heart"] += 2
            self.act(PRANK_ANSWERS[self.answers % 3], "Yurenjie1Text", answer)
            self.answers += 1
            self.log.append(f"turn {t}: April Fools' prank by {h}")
        if t in NATIONAL_DAY and s["shijian1"] == 0:
            s["shijian1"] += 1
            self.emit("expect visible Guoqingjie", "expect key shijian1 1", "click GuoqingjieClose",
                      "expect hidden Guoqingjie")
        self.emit("expect visible SleepButton", "expect visible WaichuButton", "expect visible YimengImage")

    # Places.
    def hospital(self):
        s = self.s
        self.go("YiyuanButton", 7)
        for field, button, price, msg in (("ganmao", "GanmaoButton", 200, "GanmaozhihaoText"),
                                          ("feiyan", "FeiyanButton", 500, "FeiyanzhihaoText")):
            if s[field] and s["money"] >= price:
                s[field] = 0
                s["money"] -= price
                self.act(button, msg)
                self.log.append(f"turn {s['time']}: cured {field}")
        self.go("FanhuiButton", 5)

    def campus_map(self):
        s = self.s
        t = s["time"]
        self.go("SdaxueButton", 6)
        if t == 3 and s["kaixueshijian1"] == 0:
            self.emit("expect visible Xuanban", "expect hidden JiaoxuelouButton")
            s["kaixueshijian1"] = 2
            self.act("Erbanbutton", "Erbantishi", dismiss=False)
            self.emit("press", "expect hidden Erbantishi", "expect visible JiaoxuelouButton")
        if t in EXAMS and s["shijian1"] == 0:
            s["shijian1"] = 1
            self.emit("expect visible ShijuanButton", "expect hidden NanshitangButton", "expect key shijian1 1")
            fail, ok, good = EXAMS[t]
            tech = s["tech"]

            def exam():
                if tech <= fail:
                    s["meili"] -= 5
                    return "Shijian1_1"
                if tech <= ok:
                    return "Shijian1_2"
                if tech <= good:
                    self.add(tech=5, money=200)
                    return "Shijian1_3"
                self.add(tech=10, money=500)
                return "Shijian1_4"
            self.act("ShijuanButton", None, exam)
            grade = {"Shijian1_1": "failed", "Shijian1_2": "passed", "Shijian1_3": "good",
                     "Shijian1_4": "excellent"}[self.shown]
            self.log.append(f"turn {t}: exam with tech {tech}: {grade}")
            self.emit("expect visible NanshitangButton", "expect hidden ShijuanButton")

    def south_canteen(self):
        s = self.s
        self.go("NanshitangButton", 20)
        if s["money"] >= 2500:
            self.add(money=-200, food=1, heart=1, meili=1, power=1)
            self.act("XuanzhuanxiaohuoguoButton", "XuanzhuanxiaohuoguoText")
        else:
            self.add(money=-100, food=1, heart=1)
            self.act("YingyangkuaicanButton", "YingyangkuaicanText")
        self.go("FanhuiButton", 6)

    def north_canteen_job(self, shifts):
        s = self.s
        self.go("BeishitangButton", 24)
        for _ in range(shifts):
            def job():
                b = band(self.draw(0, 9))
                if b == "common":
                    self.add(money=300, heart=-2)
                    msg = "JianzhibucuoText"
                elif b == "good":
                    self.add(money=500, tech=1, meili=1)
                    msg = "JianzhihenhaoText"
                else:
                    self.add(money=200, heart=-2, tech=-1, meili=-1)
                    msg = "JianzhiyibanText"
                s["power"] -= 2
                return msg
            self.act("JianzhiButton", None, job)
        self.go("FanhuiButton", 6)

    def stadium_swim(self):
        self.go("TiyuguanButton", 22)
        self.add(power=-1, heart=1, meili=1, money=-100)
        self.act("YouyongButton", "YouyongText")
        self.go("FanhuiButton", 6)

    def teaching(self):
        s = self.s
        self.go("JiaoxuelouButton", 23)
        while s["power"] > 0:
            if s["heart"] >= 7:
                major = s["time"] >= 28
                button, name = ("ZhuanyekeButton", "Zhuanyeke") if major else ("JichukeButton", "Jichuke")

                def course():
                    b = band(self.draw(0, 9))
                    if b == "common":
                        self.add(tech=2 if major else 1, heart=-2)
                        n = 1
                    elif b == "good":
                        self.add(tech=3 if major else 2, heart=1)
                        n = 2
                    else:
                        self.add(tech=-1, heart=-2)
                        n = 3
                    s["power"] -= 1
                    return f"{name}{n}Text"
                self.act(button, None, course)
            else:
                def stroll():
                    b = band(self.draw(0, 9))
                    gain, n = {"common": (1, 1), "good": (2, 2), "bad": (-1, 3)}[b]
                    self.add(heart=gain, power=-1)
                    return f"Suibianzouzou{n}Text"
                self.act("SuibianzouzouButton", None, stroll)
        self.go("FanhuiButton", 6)

    def restaurant(self):
        s = self.s
        self.go("KcanguanButton", 15)
        if s["tech"] >= 50 and s["power"] >= 1 and s["food"] < 3:
            self.add(tech=1, food=2, power=-1, heart=1)
            self.act("ZhaolaobanButton", "Zhaolaoban1Text")
        else:
            self.add(money=-200, food=1, power=1, heart=1)
            self.act("DingshiButton", "DingshiText")
        if s["money"] < 1500 and s["tech"] >= 16 and s["power"] >= 2:
            def job():
                b = band(self.draw(0, 9))
                if b == "common":
                    self.add(money=200, heart=-2)
                    msg = "Jianzhi1Text"
                elif b == "good":
                    self.add(money=300, tech=1)
                    msg = "Jianzhi2Text"
                else:
                    self.add(money=100, heart=-2, tech=-1)
                    msg = "Jianzhi3Text"
                s["power"] -= 2
                return msg
            self.act("JianzhiButton", None, job)
        self.go("FanhuiButton", 5)

    def mall(self):
        s = self.s
        flowers = s["time"] in VALENTINE_NOTICE and s["xianhua"] == 0 and s["money"] >= 700
        walnut = s["money"] >= 4000
        if not (flowers or walnut):
            return
        self.go("TshangchengButton", 12)
        if flowers:
            self.add(money=-500, xianhua=1)
            self.act("XianhuaButton", "XianhuaText")
        while s["money"] >= 3500:
            self.add(money=-500, tech=3)
            self.act("QigehetaoButton", "QigehetouText")
        self.go("FanhuiButton", 5)

    def lake(self):
        s = self.s
        if s["power"] <= 0:
            return
        self.go("QingyanghuButton", 8)
        while s["power"] > 0:
            def walk():
                r = self.draw(0, 19)
                s["power"] -= 1
                if r == 0:
                    s["love_fengxiao"] += 1
                    return "Sanbu2Text"
                if r <= 3:
                    s["love_qinyi"] += 1
                    return "Sanbu4Text"
                if r <= 5:
                    s["love_xueling"] += 1
                    return "Sanbu3Text"
                if 7 <= r <= 9:
                    s["love_qinyu"] += 1
                    return "Sanbu5Text"
                s["heart"] += 1
                return "Sanbu1Text"
            self.act("SanbuButton", None, walk)
        self.go("FanhuiButton", 5)

    # One turn: from the dorm out and back, then sleep.
    def play_turn(self):
        s = self.s
        t = s["time"]
        self.emit(f"# Turn {t}" + (" (campus closed)" if t in CLOSED else ""))
        self.dorm()
        self.go("WaichuButton", 5)
        # Pneumonia is treated at once; a cold waits until there is money to spare.
        if s["feiyan"] or (s["ganmao"] and s["money"] >= 1700):
            self.hospital()
        if t in CLOSED:
            self.emit("click SdaxueButton", "expect screen 5", "expect visible MeikaixueText", "press",
                      "expect hidden MeikaixueText")
            self.restaurant()
            self.mall()
            self.lake()
        else:
            self.campus_map()
            self.south_canteen()
            if s["money"] < 1500 and s["tech"] >= 15 and s["meili"] >= 15 and s["power"] >= 2:
                self.north_canteen_job(2 if s["money"] < 800 and s["power"] >= 4 else 1)
            if s["meili"] < 16 and s["money"] >= 100 and s["power"] >= 1:
                self.stadium_swim()
            self.teaching()
            self.go("fanhuiButton", 5)
            self.mall()
        self.go("HuijiaButton", 4)
        self.dorm()
        self.check("power", "heart", "tech", "meili", "money", "food")
        self.emit(f"expect text Lmoney \"{s['money']}\"", f"expect text Ltech \"{s['tech']}\"")
        if t == LAST_TURN:
            return
        self.sleep()

    # The turn transition.
    def sleep(self):
        s = self.s
        s["time"] += 1
        s["power"] = 5
        for k in ("shijian1", "shijian2", "shijian3", "shijian4"):
            s[k] = 0
        s["cunkuan"] = int(s["cunkuan"] * 0.05 + s["cunkuan"])
        if s["time"] >= 4 and s["kaixueshijian1"] == 0:
            s["kaixueshijian1"] = 1
        cls = s["kaixueshijian1"]
        if cls in (1, 2):
            if s["qinyu_heart"] <= 4:
                s["qinyu_money"] -= 200
            for _ in range(7 if cls == 1 else 6):
                d = self.draw(0, 23)
                if d == 23:
                    s["qinyu_money"] += 800 if cls == 1 else 400
                else:
                    field, amount = RIVAL_ROWS[d]
                    s[field] += amount
        if s["qinyu_money"] >= 10000:
            s["shijian7"] = 1
            s["qinyu_money"] = 0
        elif s["shijian7"] == 1:
            s["qinyu_money"] *= 2
            if s["qinyu_money"] > 10000:
                s["qinyu_money"] -= 10000
                for h in HEROINES:
                    s["qinyu_love_" + h] += 3
        messages = []
        r = self.draw(0, 23)
        who = INVITATIONS.get(r)
        if who and s["love_" + who] >= 15:
            s["youleyuan_" + who] += 1
            messages.append(who.capitalize() + "_youleyuanText")
            self.log.append(f"turn {s['time']}: {who} invites to the amusement park")
        health = None
        if s["feiyan"] > 0 or s["ganmao"] > 0:
            health = "shengbingText"
            s["power"] -= 2
        elif s["heart"] < 5:
            b = self.draw(0, 9)
            if b <= 1:
                s["feiyan"] = 1
                s["power"] -= 2
                health = "feiyanText"
            elif b <= 4:
                s["ganmao"] = 1
                s["power"] -= 2
                health = "ganmaoText"
            else:
                health = "bukaixinText"
        elif s["heart"] > 10:
            s["heart"] += 1
            health = "kaixinText"
        if s["food"] == 0:
            messages.append("meichifanText")
            s["meili"] -= 1
            s["heart"] -= 5
        s["food"] = 0
        if health:
            messages.append(health)
            if health in ("feiyanText", "ganmaoText"):
                self.log.append(f"turn {s['time']}: fell ill ({health[:-4]})")
        self.queue()
        self.emit("click SleepButton", "expect screen 27")
        self.check("time", "power", "food", "heart", "meili", "cunkuan", "kaixueshijian1", "qinyu_money",
                   "qinyu_tech", "qinyu_meili", "qinyu_heart", "qinyu_love_fengxiao", "qinyu_love_xueling",
                   "qinyu_love_qinyi", "shijian7", "ganmao", "feiyan", "youleyuan_fengxiao",
                   "youleyuan_xueling", "youleyuan_qinyi", "youleyuan_qinyu")
        # The first message comes up in the screen's first frame after the click.
        self.emit("frame")
        for m in messages:
            self.emit(f"expect visible {m}", "up", f"expect hidden {m}")
        self.emit("expect visible Jiazaizhong", "wait 1.6")

    # The ending.
    def ending(self):
        s = self.s
        self.emit("# Turn 96: sleeping opens the ending.")
        self.check("tech", "meili", "money", "cunkuan", "zhuzi", "qianyueyiren", "love_fengxiao",
                   "love_xueling", "love_qinyi", "qinyu_love_fengxiao", "qinyu_love_xueling",
                   "qinyu_love_qinyi")
        T, C = s["tech"], s["meili"]
        M = s["money"] + s["cunkuan"] + math.trunc((T + C) * 0.0002 * s["zhuzi"])
        assert s["qianyueyiren"] == 0
        career = ("碌碌无为（事业1级结局，7级最优）" if T < 300 else "普通学者（事业2级结局，7级最优）" if T < 400
                  else "科研工作者（事业3级结局，7级最优）" if T < 600 else "院士（事业5级结局，7级最优）")
        F, X, Q = s["love_fengxiao"], s["love_xueling"], s["love_qinyi"]
        rF, rX, rQ = s["qinyu_love_fengxiao"], s["qinyu_love_xueling"], s["qinyu_love_qinyi"]
        love = None
        if F >= Q:
            if F >= X and F >= 150 and F > rF:
                love = "你和枫晓成为了男女朋友，4年后你们结婚了！"
        elif Q > rQ and Q >= 150 and Q >= X:
            love = "你和秦依成为了男女朋友，4年后你们结婚了！"
        if love is None and X > F and X > Q and X >= 150 and X > rX:
            love = "你和雪凌成为了男女朋友，4年后你们结婚了！"
        assert love is None and max(F, X, Q) <= 100, "blind date or heroine ending: extend the generator"
        love = "你人缘太差了，孤独终老了......"
        self.emit(f"# Final money {M}; not signed, so skill {T} alone picks the career.",
                  "click SleepButton", "expect screen 31", f"expect text Jieju1Text \"{career}\"",
                  "click NextButton", f"expect text Jieju1Text \"{love}\"")
        self.result = (T, C, M, career, love)
        if F > rF and Q > rQ and X > rX:
            self.emit("click NextButton", "expect text Jieju1Text \"作者没钱买结局cg（哭），点击返回主界面\"",
                      "down", "expect screen 0")
            self.rival = None
        else:
            text = ""
            if rF >= F:
                text = "枫晓和秦宇在一起了,"
            if rX >= X:
                text = "雪凌和秦宇在一起了，"
            if not text:
                text = "秦依和秦宇在一起了，"
            self.emit("click NextButton", f"expect text Jieju1Text \"{text}\"", "expect visible QinyuzuoImage",
                      "click HuibiaotiButton", "expect screen 0")
            self.rival = text

    def play(self):
        self.opening()
        while True:
            self.play_turn()
            if self.s["time"] == LAST_TURN:
                break
        self.ending()


def main():
    g = Game(seed=158)
    g.play()
    T, C, M, career, love = g.result
    s = g.s
    print("# Generated by tests/scripts/story/full_game.py; do not edit by hand. Regenerate with")
    print("#   python3 tests/scripts/story/full_game.py > tests/scripts/story/full_game.play")
    print("# A whole game: title, dialog, crawl, then 96 turns of meals, classes, jobs, swims, walks by")
    print("# the lake, the exams and the calendar events, each turn ended by sleep and the turn")
    print("# transition, and the ending that the final stats select. Every draw is queued with rand.")
    print(f"# Final: tech {T}, meili {C}, money {s['money']} (final money {M}), love F/X/Q "
          f"{s['love_fengxiao']}/{s['love_xueling']}/{s['love_qinyi']}, rival "
          f"{s['qinyu_love_fengxiao']}/{s['qinyu_love_xueling']}/{s['qinyu_love_qinyi']}.")
    for line in g.log:
        print("#   " + line)
    print("\n".join(g.lines))


if __name__ == "__main__":
    main()
