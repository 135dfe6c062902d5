#!/usr/bin/env python3
"""Usage: tools/file_calls.py [FOLDER...]   (default: src/app src/play)

Which file of a folder uses which: file A -> file B when A's .cpp names
something B's header declares (a function, a variable, a type it
defines). Prints the edges and every circle; exits 1 when a folder has
one. Reads the code as text, so a name two headers share counts for both:
a look at the structure by calls, beside NoCirclesTest's by includes."""
import re, sys, os, glob

def strip(s):
    s = re.sub(r'//[^\n]*', '', s); s = re.sub(r'/\*.*?\*/', '', s, flags=re.S)
    return re.sub(r'"(\\.|[^"\\])*"', '""', s)

def graph(folder):
    decl = {}
    for h in glob.glob(folder + '/*.h'):
        t = strip(open(h).read()); names = set()
        depth = 0; top = []
        for ch in t:  # keep only top-level text (outside braces)
            if ch == '{': depth += 1; continue
            if ch == '}': depth -= 1; continue
            if depth == 0: top.append(ch)
        top = ''.join(top)
        for m in re.finditer(r'\b(\w+)\s*\(', top):
            if m.group(1) not in ('if', 'for', 'while', 'return', 'sizeof', 'decltype', 'function', 'void', 'bool', 'int', 'long'):
                names.add(m.group(1))
        for m in re.finditer(r"\b(?:struct|class|enum class|enum)\s+(\w+)(?=[^;{]*\{)", t): names.add(m.group(1))
        for m in re.finditer(r'\bextern\s+[\w:<>\s\*&]+?\b(\w+)\s*;', top): names.add(m.group(1))
        for m in re.finditer(r'\bconstexpr\s+[\w:<>\s\*&]+?\b(\w+)\s*=', top): names.add(m.group(1))
        for m in re.finditer(r'\busing\s+(\w+)\s*=', top): names.add(m.group(1))
        decl[os.path.basename(h)[:-2]] = names
    edges = {}
    for c in glob.glob(folder + '/*.cpp'):
        a = os.path.basename(c)[:-4]; t = strip(open(c).read())
        used = set(re.findall(r'\b\w+\b', t))
        for b, names in decl.items():
            if b == a: continue
            hit = sorted(names & used)
            if hit: edges.setdefault(a, {})[b] = hit
    return decl, edges

def circles(decl, edges):
    idx = {}; low = {}; st = []; on = set(); sccs = []; n = [0]
    def visit(v):
        idx[v] = low[v] = n[0]; n[0] += 1; st.append(v); on.add(v)
        for w in edges.get(v, {}):
            if w not in idx: visit(w); low[v] = min(low[v], low[w])
            elif w in on: low[v] = min(low[v], idx[w])
        if low[v] == idx[v]:
            comp = []
            while True:
                w = st.pop(); on.discard(w); comp.append(w)
                if w == v: break
            if len(comp) > 1: sccs.append(sorted(comp))
    for v in sorted(set(edges) | set(decl)):
        if v not in idx: visit(v)
    return sccs

found = 0
for folder in sys.argv[1:] or ['src/app', 'src/play']:
    decl, edges = graph(folder)
    print(f'== {folder}')
    for a in sorted(edges):
        for b in sorted(edges[a]): print(f'{a} -> {b}: {", ".join(edges[a][b])}')
    sccs = circles(decl, edges)
    print(f'circles: {len(sccs)}')
    for s in sccs: print('  ' + ' <-> '.join(s))
    found += len(sccs)
sys.exit(1 if found else 0)
