# Paints a monochrome SVG in one colour: every "#rrggbb" of IN becomes
# "#COLOUR" in OUT. Run as: cmake -DIN=... -DOUT=... -DCOLOUR=rrggbb -P paint.cmake
file(READ "${IN}" svg)
set(hex "[0-9a-fA-F]")
string(REGEX REPLACE "#${hex}${hex}${hex}${hex}${hex}${hex}" "#${COLOUR}" svg "${svg}")
file(WRITE "${OUT}" "${svg}")
