# What the first frames of the game show at a few pixels: "x y R,G,B", x and y from the top-left.
# Start-up hands over to the welcome menu at once; the points lie on its buttons' faces beside their
# captions (play, level editor, delete progress, quit), whose colours do not depend on the background.
PROBE_POINTS=(
  "540 320 56,171,158"
  "540 413 75,92,125"
  "990 665 225,109,93"
  "1208 686 201,73,61"
)
# The same menu laid out for the whole 1600x900 screen of the window test after F11.
FULLSCREEN_PROBE_POINTS=(
  "675 401 56,171,158"
  "675 518 75,92,125"
)
