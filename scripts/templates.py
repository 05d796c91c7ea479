"""Places repeated scene items from one template instead of writing each out in full.

`factor(name, items, base)` takes sibling objects made by the same builder (the garage's car
buttons, the login days...) and returns the template they share, written to
data/prefabs/<name>.json, and one {"prefab": name, ...} entry per item holding only what
differs: the game's template loader (content/PrefabLibrary) puts each item back together. What
every item has alike goes into the template: the plain keys, the leading components and their
equal fields, the leading children of the same names, recursively. A reference in the template
is a path from its own root, so a value that points outside the item (the menu controller,
another popup) stays with each item. Each entry is checked to expand to its item exactly.
"""

import copy
import json
import pathlib
import re

PREFABS = pathlib.Path(__file__).resolve().parent.parent / "data" / "prefabs"
PLAIN = ("tag", "layer", "active", "position", "rotation", "scale")


def dumps(content):
    """`content` as the scene files write it, with each list of numbers on one line."""
    text = json.dumps(content, indent=1)
    return re.sub(r"\[[-0-9.e,\s]*\]", lambda m: re.sub(r"\s+", " ", m.group(0))
                  .replace("[ ", "[").replace(" ]", "]"), text) + "\n"


class Outside(Exception):
    """A reference that leaves the item."""


def is_ref(value):
    return isinstance(value, dict) and len(value) == 1 and "ref" in value


def map_refs(value, change):
    """`value` with the path of each reference in it replaced by `change(path)`."""
    if is_ref(value):
        return {"ref": change(value["ref"])}
    if isinstance(value, dict):
        return {k: map_refs(v, change) for k, v in value.items()}
    if isinstance(value, list):
        return [map_refs(v, change) for v in value]
    return value


def relative(value, base):
    """`value` with its references made paths from `base`; Outside when one leaves it."""
    def inside(path):
        if path == base:
            return "."
        if path.startswith(base + "/"):
            return path[len(base) + 1:]
        raise Outside(path)
    return map_refs(value, inside)


def rebase(value, base):
    """The loader's side of `relative`."""
    return map_refs(value, lambda path: base if path == "." else base + "/" + path)


DIFFERENT = object()


def alike(values, bases):
    """The relative form all `values` have alike, or DIFFERENT when they differ or one of them
    points outside its item."""
    try:
        forms = [relative(v, b) for v, b in zip(values, bases)]
    except Outside:
        return DIFFERENT
    return forms[0] if all(f == forms[0] for f in forms) else DIFFERENT


def leading(lists, key):
    """How many leading entries every list has alike by `key`, none of them repeated later."""
    count = 0
    while all(len(entries) > count for entries in lists) and \
            len({entries[count][key] for entries in lists}) == 1:
        count += 1
    # An entry matched by its key must be the only one with it, or a later one would merge in.
    for entries in lists:
        keys = [e[key] for e in entries]
        while count and any(keys.count(k) > 1 for k in keys[:count]):
            count -= 1
    return count


def common(items, bases):
    """The template of `items` (at scene paths `bases`) and each item's changes to it."""
    template = {"name": items[0]["name"]}
    changes = [{} for _ in items]
    for key in PLAIN:
        values = [item.get(key) for item in items]
        if all(key in item for item in items) and all(v == values[0] for v in values):
            template[key] = values[0]
        else:
            for change, item in zip(changes, items):
                if key in item:
                    change[key] = item[key]

    lists = [item.get("components", []) for item in items]
    shared = leading(lists, "class")
    template["components"] = []
    extra = [[] for _ in items]
    for i in range(shared):
        component = {"class": lists[0][i]["class"]}
        fields = [entries[i].get("fields", {}) for entries in lists]
        mine = [{} for _ in items]
        for name in sorted({n for f in fields for n in f}):
            value = DIFFERENT
            if all(name in f for f in fields):
                value = alike([f[name] for f in fields], bases)
            if value is not DIFFERENT:
                component.setdefault("fields", {})[name] = value
                continue
            for m, f in zip(mine, fields):
                if name in f:
                    m[name] = f[name]
        template["components"].append(component)
        for e, m in zip(extra, mine):
            if m:
                e.append({"class": component["class"], "fields": m})
    for e, entries in zip(extra, lists):
        e.extend(entries[shared:])
    for change, e in zip(changes, extra):
        if e:
            change["components"] = e

    lists = [item.get("children", []) for item in items]
    shared = leading(lists, "name")
    children = [[] for _ in items]
    for i in range(shared):
        name = lists[0][i]["name"]
        child, mine = common([entries[i] for entries in lists], [b + "/" + name for b in bases])
        template.setdefault("children", []).append(child)
        for c, m in zip(children, mine):
            if m:
                c.append({"name": name, **m})
    for c, entries in zip(children, lists):
        c.extend(entries[shared:])
    for change, c in zip(changes, children):
        if c:
            change["children"] = c
    return template, changes


def place(template, entry, base):
    """What the loader makes of `entry` placed from `template` at scene path `base`."""
    placed = rebase(copy.deepcopy(template), base)
    placed["name"] = entry["name"]
    change(placed, entry)
    return placed


def change(target, changes):
    for key, value in changes.items():
        if key in ("prefab", "name"):
            continue
        if key in PLAIN:
            target[key] = copy.deepcopy(value)
        elif key == "components":
            mine = target.setdefault("components", [])
            for c in value:
                same = next((m for m in mine if m["class"] == c["class"]), None)
                if same is None:
                    mine.append(copy.deepcopy(c))
                else:
                    same.setdefault("fields", {}).update(copy.deepcopy(c.get("fields", {})))
        elif key == "children":
            mine = target.setdefault("children", [])
            for child in value:
                same = next((m for m in mine if m["name"] == child["name"]), None)
                if same is None:
                    mine.append(copy.deepcopy(child))
                else:
                    change(same, child)


def normal(item):
    """`item` with the loader's defaults left out, to compare."""
    out = {k: v for k, v in item.items() if k not in ("components", "children")}
    out["components"] = [{"class": c["class"], "fields": c.get("fields", {})}
                         for c in item.get("components", [])]
    out["children"] = [normal(c) for c in item.get("children", [])]
    return out


def factor(name, items, parent):
    """Writes the template `name` of `items` (children of the object at scene path `parent`)
    and returns the entries that place them."""
    bases = [parent + "/" + item["name"] for item in items]
    template, changes = common(items, bases)
    template["name"] = name.rsplit("/", 1)[-1]
    entries = [{"prefab": name, "name": item["name"], **change}
               for item, change in zip(items, changes)]
    for item, entry, base in zip(items, entries, bases):
        if normal(place(template, entry, base)) != normal(item):
            raise SystemExit(f"templates.py: {base} does not come back from template {name}")
    path = PREFABS / f"{name}.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps({"object": template}))
    return entries
