#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/.

From the recorded sessions in fuzz/sessions/ (the main program's `--record FILE`: every byte
the client received from the gateway), valid account web replies and payload texts, and the
broken frames of the wire tests. Run it again after recording a new session:

    ./build/qmclient --script app/road.steps --record fuzz/sessions/road.bin
    python3 fuzz/make_seeds.py

The game target's seeds come from fuzz/sessions/game/: the default session whole, and each
steps file outside it played after the road, all recorded anew (and this script run) by
`bash fuzz/record_sessions.sh`; a test fails while a recording lacks an id its session
receives today.

The input formats are those the targets read (fuzz/*_fuzz.cpp): the stream or text at the
front, the choices at the back, taken from the last byte backwards.
"""
import hashlib
import pathlib
import random
import struct

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def messages(stream):
    """Splits a recorded stream into its messages (docs/protocol.md)."""
    out, pos = [], 0
    while pos + 2 <= len(stream):
        (length,) = struct.unpack_from("<H", stream, pos)
        if length == 0xFFFF:
            (length,) = struct.unpack_from("<I", stream, pos + 2)
        if length < 6 or pos + length > len(stream):
            break
        out.append(stream[pos : pos + length])
        pos += length
    return out


def msg_id(m):
    return struct.unpack_from("<i", m, 6 if struct.unpack_from("<H", m)[0] == 0xFFFF else 2)[0]


def frame(mid, fields=(), long_form=False):
    """A message of field numbers and values: int (i32), float, bytes (text)."""
    body = b""
    for number, value in [(1, mid)] + list(fields):
        if isinstance(value, float):
            body += struct.pack("<HBf", number, 2, value)
        elif isinstance(value, bytes):
            body += struct.pack("<HBH", number, 3, len(value)) + value
        elif -(2**31) <= value < 2**31:
            body += struct.pack("<HBi", number, 1, value)
        else:
            body += struct.pack("<HBq", number, 4, value)
    if long_form:
        return struct.pack("<HIi", 0xFFFF, 10 + len(body), mid) + body
    return struct.pack("<Hi", 6 + len(body), mid) + body


def broken_frames():
    """The ways a frame can be broken, as the wire and client tests build them."""
    good = frame(3401, [(3, 1_800_000_000)])
    cases = {
        "zero-length": bytes([0, 0, 1, 0, 0, 0]),
        "length-1": bytes([1, 0]),
        "shorter-than-header": bytes([5, 0, 1, 0, 0, 0]),
        "long-below-header": bytes([0xFF, 0xFF, 9, 0, 0, 0]),
        "long-beyond-int": bytes([0xFF, 0xFF, 0, 0, 0, 0x80]),
        "long-form": frame(3401, [(3, 7)], long_form=True),
        "unknown-field": frame(3401, [(3, 1), (9, 1)]),
        "unknown-type": good[:-5] + bytes([9]) + good[-4:],
        "text-past-end": frame(3401, [(3, b"abc")])[:-5] + bytes([200]) + b"abc",
        "unknown-id": frame(123456, [(2, 1)]),
        "protid-mismatch": frame(3401, [])[:-4] + bytes([0x11, 0, 0, 0]),
        "int64-field": frame(3401, [(3, 2**40)]),
        "text-for-number": frame(3401, [(3, b"abc")]),
        "float-for-number": frame(3401, [(3, 1.5)]),
        "beyond-buffer": struct.pack("<Hi", 5000, 3401) + bytes(4994),
        "garbage": bytes([64, 0]) + bytes((i * 37 + 11) & 0xFF for i in range(2, 64)),
    }
    cut = frame(3401, [(3, 1)])[:-2]
    cases["field-cut"] = struct.pack("<H", len(cut)) + cut[2:]
    cut = frame(3401, []) + bytes([2])
    cases["number-cut"] = struct.pack("<H", len(cut)) + cut[2:]
    return cases


def write(target, name, data):
    d = CORPUS / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data)


def chunk_choices(n, rng, aligned=None):
    """Choice bytes (in the order the target takes them) that deliver n stream bytes."""
    out, left = [], n
    sizes = list(aligned) if aligned else []
    while left > 0:
        size = sizes.pop(0) if sizes else rng.randint(1, 300)
        size = min(size, left)
        while size > 0:  # a chunk of up to 128 bytes, or a multiple of 64 up to 4096
            if size <= 128:
                out.append(size - 1)
                left -= size
                size = 0
            else:
                k = min(size // 64, 64)
                out.append(0x7F + k)
                left -= 64 * k
                size -= 64 * k
    return out


def receive_input(stream, choices):
    return stream + bytes(reversed(choices))


def main():
    rng = random.Random(12)
    for old in CORPUS.glob("*/*"):
        old.unlink()
    sessions = sorted((HERE / "sessions").glob("*.bin"))
    broken = broken_frames()

    # The wire: every message of the sessions alone, then the broken frames.
    seen = set()
    for s in sessions:
        for m in messages(s.read_bytes()):
            key = hashlib.sha1(m).hexdigest()[:10]
            if key in seen:
                continue
            seen.add(key)
            write("wire", f"msg-{msg_id(m)}-{key}", b"\0\0" + m)
    for name, b in broken.items():
        write("wire", f"broken-{name}", b"\0\0" + b)

    # The receive path: each session whole in chunks of every size, message by message, with
    # player actions between, and followed by each broken frame.
    actions = [0xE0, 0, 0, 0, 0xE0, 1, 0, 0, 0xE3, 1, 0xE6, 0x40, 0, 0xE4, 0, 0]
    for s in sessions:
        stream = s.read_bytes()
        ms = messages(stream)
        write("receive", f"{s.stem}-chunks", receive_input(stream, chunk_choices(len(stream), rng)))
        write("receive", f"{s.stem}-bytewise",
              receive_input(stream[:512], [0] * min(len(stream), 512)))
        write("receive", f"{s.stem}-messages",
              receive_input(stream, chunk_choices(len(stream), rng, [len(m) for m in ms])))
        choices = []
        for m in ms:
            choices += chunk_choices(len(m), rng, [len(m)]) + actions[: rng.randint(0, 16)]
        write("receive", f"{s.stem}-actions", receive_input(stream, choices))
        for name, b in broken.items():
            both = stream + b
            write("receive", f"{s.stem}-then-{name}",
                  receive_input(both, chunk_choices(len(both), rng, [len(m) for m in ms])))
    # The bag's counts at their edges after the session (an add and a removal near 2^63 once
    # overflowed the stack count).
    if sessions:
        stream = sessions[0].read_bytes()
        for name, mid, text in [("add-count-max", 5027, b"31230|9223372036854775807|0"),
                                ("remove-count-min", 5028, b"31230|-9223372036854775808|0")]:
            both = stream + frame(mid, [(2, text)])
            aligned = [len(m) for m in messages(both)]
            write("receive", f"bag-{name}",
                  receive_input(both, chunk_choices(len(both), rng, aligned)))

    # Messages of declared ids with chosen values: id index, then a value choice per field.
    for i in range(0, 120, 3):
        fields = [4, 10, 1, 5, 0x34, 0x12, 0x78, 0x56, 3, 2, 0] * 3
        write("receive", f"declared-{i}", receive_input(b"text field" * 12, [0xC0, i, 0] + fields))

    game_seeds(rng)
    session_seeds(rng)

    # The account web replies: the body at the front; at the back the kind (0x50 + kind - 1)
    # and the body length, low byte last but one.
    replies = [
        ("register", "result=0"), ("register", "result=3"),
        ("login", "result=0;userid=77;s1;uid=channelname"), ("login", "result=0;userid=79"),
        ("login", "result=-1"), ("login", "result=x"), ("login", "result=-2"),
        ("modifypwd", "result=0"), ("modifypwd", "result=9"),
        ("autoregister", "result=0;account=guest1;password=abc"), ("autoregister", "result=1"),
        ("getserverlist", "result=0|s1,First,1,0,-1,1,0|s2,Second,1,0,hero,3,1"),
        ("getserverlist", "result=0|sname=s1,sdesc=一区"), ("getserverlist", "result=1|x"),
        ("changeserver", "result=0;servername=s1"), ("changeserver", "result=4"),
        ("getserverplist",
         "sname=s1,sdesc=一区,sip=127.0.0.1,sport=7000,status=1,cname=hero,cjob=2,csex=1,"
         "clevel=12,isbusy=0#sdesc=一区,sname=s1,sip=127.0.0.1,sport=7000,status=1,isbusy=0|"
         "sdesc=二区,sname=s2,sip=127.0.0.1,sport=7001,status=0,isbusy=1,opentime=10:00|"
         "sdesc=三区,sname=s3,sip=h,sport=3,status=1,isbusy=0,opentime=,iconflag=1"),
        ("getserverplist", "#"), ("getserverplist", "result=-2#"),
        ("recordloginlog", "result=0"), ("recordloginlog", "result=-2"),
    ]
    kinds = ["register", "login", "modifypwd", "autoregister", "getserverlist", "changeserver",
             "getserverplist", "recordloginlog"]

    def web_input(pairs):
        body, tail = b"", []
        for kind, text in pairs:
            t = text.encode()
            body += t
            tail += [0x50 + kinds.index(kind), len(t) & 0xFF, len(t) >> 8]
        return body + bytes(reversed(tail))

    for i, (kind, text) in enumerate(replies):
        write("web", f"{kind}-{i}", web_input([(kind, text)]))
    write("web", "login-then-servers", web_input([replies[2], replies[16], replies[14]]))

    # The payload texts: the parser's number first (texts_fuzz.cpp), then the text.
    texts = [
        (0, "sname=s1,sdesc=Shown s1,sip=h,sport=9000,status=1,cname=c,cjob=2,csex=1,clevel=12,"
            "isbusy=0|sname=s2,sdesc=b,sip=h,sport=1,status=0,cname=d,cjob=1,csex=0,clevel=1,"
            "isbusy=1"),
        (1, "sdesc=One,sname=s1,sip=h,sport=1,status=1,isbusy=0|sdesc=Two,sname=s2,sip=h,sport=2,"
            "status=0,isbusy=1,opentime=10:00|sdesc=Three,sname=s3,sip=h,sport=3,status=1,"
            "isbusy=0,opentime=,iconflag=1|"),
        (2, "result=0|s1,First,1,0,-1,1,0|s2,Second,1,0,hero,3,1"),
        (3, "result=0;userid=77;s1;uid=channelname"),
        (4, "1001|5|0;1002|99|1;"), (5, "30001|7001|0;30002|7002|1"),
        (6, "30001|7001|1;30002|7002|8"),
        (7, "30001;7001;120.5;30.25;3;500;1|-1|2;5;1,2|6,7.5|3"), (7, "empty"),
        (8, "7001|7002|7003"), (8, "30001|7001|1"),
        (9, "|1|2||3|"), (9, "%#a#b#"), (10, "-9223372036854775808"), (10, "1.5e3"),
        (11, "a|b;c,d|"), (12, "%s got %d of %c %%\nx"), (13, "a b&c=ü"),
    ]
    for i, (n, t) in enumerate(texts):
        write("texts", f"text-{n}-{i}", bytes([n]) + t.encode())


def game_seeds(rng):
    """The game target (game_fuzz.cpp): the recorded stream at the front, the choices at the
    back. A choice below 0x60 plays the next recorded message, 0x60 a recorded one mutated,
    0x80 a declared message with chosen fields, 0x90 a router type's screen, 0xA0 a recorded
    battle entered, 0xB0 and above a player action (then the action's own choices)."""
    touch = [0xB0, 0, 0, 0]       # touch a control: the kind, then the control's index
    answer = [0xB0, 3, 1]         # answer the box on top
    countdown = [0xB0, 5, 0, 0, 0]
    later = [0xB0, 6, 0x40, 0]    # 1.3 s pass

    def touches(rng):
        out = []
        for _ in range(rng.randint(0, 3)):
            kind = rng.choice([touch, touch, touch, answer, countdown, later])
            out += [kind[0], kind[1]] + [rng.randint(0, 255) for _ in kind[2:]]
        return out

    for s in sorted((HERE / "sessions" / "game").glob("*.bin")):
        stream = s.read_bytes()
        ms = messages(stream)
        ids = [msg_id(m) for m in ms]
        road = ids.index(4) + 1 if 4 in ids else len(ms)
        front = b"".join(ms[:road])
        game = ms[road:]
        # As recorded: an empty back plays every message in order.
        write("game", f"{s.stem}-as-recorded", stream)
        # Every message with the player touching between.
        choices = []
        for _ in game:
            choices += [0] + touches(rng)
        write("game", f"{s.stem}-touched", stream + bytes(reversed(choices)))
        # Every third message mutated after it is played as it is.
        choices = []
        for i, _ in enumerate(game):
            choices.append(0)
            if i % 3 == 2:
                choices += [0x60, i & 0xFF, i >> 8] + [rng.randint(0, 255) for _ in range(12)]
        write("game", f"{s.stem}-mutated", stream + bytes(reversed(choices)))
        # Windows of the session after the road, each with touches: shorter inputs that reach
        # the later subsystems quickly.
        for w in range(0, len(game), 100):
            part = game[w : w + 100]
            choices = []
            for _ in part:
                choices += [0] + touches(rng)
            write("game", f"{s.stem}-window-{w}",
                  front + b"".join(part) + bytes(reversed(choices)))
        # Every battle entered in turn, its rounds played and touched.
        battles = ids.count(108)
        choices = []
        for b in range(battles):
            choices += [0xA0, b] + sum(([0] + touches(rng) for _ in range(20)), [])
        write("game", f"{s.stem}-battles", stream + bytes(reversed(choices)))
        # Every router type's screen opened, touched in, after the road alone.
        choices = []
        for k in range(80):
            choices += [0x90, k, 0] + touches(rng) + touch
        write("game", f"{s.stem}-routers", front + bytes(reversed(choices)))
        # Declared messages with every field chosen, after the road alone.
        choices = []
        for i in range(0, 240, 2):
            choices += [0x80, i, 0] + [rng.choice([1, 2, 4, 5, 0]) for _ in range(6)]
            choices += [rng.randint(0, 255) for _ in range(8)] + touches(rng)
        write("game", f"{s.stem}-declared", front + b"text field" * 12 + bytes(reversed(choices)))


def session_seeds(rng):
    """The session target (session_fuzz.cpp): the first byte picks the session (12 of them),
    each later byte what becomes of the next message the server sends: below 0xA0 it goes,
    0xA0 lost, 0xC0 doubled, 0xE0 changed (then the byte's place and its value)."""
    for k in range(12):
        # The session as it is: a seed that gets past the road into the side session, which a
        # lost reply on the road ends before it begins.
        write("session", f"session-{k}-whole", bytes([k]))
        # One in ten of the first messages lost, doubled or changed.
        out = [k]
        for _ in range(80):
            if rng.random() < 0.1:
                pick = rng.choice([0xA0, 0xC0, 0xE0])
                out.append(pick + rng.randint(0, 0x1F))
                if pick == 0xE0:
                    out += [rng.randint(0, 255), rng.randint(0, 255)]
            else:
                out.append(rng.randint(0, 0x9F))
        write("session", f"session-{k}-tampered", bytes(out))


if __name__ == "__main__":
    main()
