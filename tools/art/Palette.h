#pragma once
// The house palette. Every generator takes its colours from here so the
// game reads as one piece: brass and copper machinery, slate-blue panels,
// parchment text, and sixteen clear bullet hues.
#include "Image.h"

namespace art::pal {

inline const Rgba ink = rgb(0x1a1424); // sprite outline
inline const Rgba inkSoft = rgb(0x1a1424, 0.55);
inline const Rgba textShadow = rgb(0x0e0c18);
inline const Rgba white = rgb(0xffffff);
inline const Rgba parchment = rgb(0xf2e6c6);
inline const Rgba brass = rgb(0xd4a040);
inline const Rgba brassLight = rgb(0xf6dc8c);
inline const Rgba brassDark = rgb(0x8a5a1c);
inline const Rgba copper = rgb(0xc06838);
inline const Rgba steel = rgb(0x8ea2b6);
inline const Rgba steelDark = rgb(0x4a5868);
inline const Rgba panel = rgb(0x1c2840); // HUD and menu panels
inline const Rgba panelDeep = rgb(0x0f1626);
inline const Rgba panelEdge = rgb(0x3a4e72);
inline const Rgba moss = rgb(0x5e7d3a);
inline const Rgba cyanText = rgb(0xc0ffff);

// Bullet sheet rows: one hue each, ordered round the colour wheel so
// neighbouring rows still differ; 12..15 are the neutrals.
inline const Rgba bulletHue[16] = {
    rgb(0xff3030), rgb(0xff8020), rgb(0xffe020), rgb(0xa0f020), rgb(0x30d050), rgb(0x20d0b0),
    rgb(0x30d8ff), rgb(0x3090ff), rgb(0x4050ff), rgb(0x9040ff), rgb(0xe040f0), rgb(0xff60a0),
    rgb(0xf0f0f0), rgb(0xd8b060), rgb(0x909aa8), rgb(0x60ff80)};

// The eight crews, in character order: hazel, juniper, rowan, tansy,
// bryony, yarrow, linden, myrtle.
inline const Rgba crew[8] = {rgb(0xc8842c), rgb(0x4a70c0), rgb(0xc83838), rgb(0xe0c030),
    rgb(0x3aa070), rgb(0xe070a8), rgb(0x30a8b8), rgb(0x8858c8)};
inline const Rgba hair[8] = {rgb(0x8a5222), rgb(0x2a3050), rgb(0xa02020), rgb(0xf0d060),
    rgb(0x2c5a3a), rgb(0xf6f0f0), rgb(0x6a4a30), rgb(0x4a2870)};
// Skin tones of the eight, in character order.
inline const Rgba skin[8] = {rgb(0xf6d2b0), rgb(0xf8dcc6), rgb(0xd89a68), rgb(0xfadcbc), rgb(0xe2b488),
    rgb(0xfbe6da), rgb(0xb87a52), rgb(0x8a5a3c)};

} // namespace art::pal
