# What the first frames of the game show at a few pixels: "x y R,G,B", x and y from the top-left.
# The start-up scene clears to its dark background colour.
PROBE_POINTS=(
  "640 360 18,20,28"
  "5 5 18,20,28"
  "1274 714 18,20,28"
)
