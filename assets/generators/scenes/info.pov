// Program-info scene: the wooden board seen from the front left, floating balls and the name.
// The camera sits at the origin looking along +z, so screen positions follow from x/z and y/z.
#version 3.7;

#include "transforms.inc"

global_settings {
  assumed_gamma 1.0
  max_trace_level 6
}

#declare ImageW = 378;
#declare ImageH = 283;
#declare Focal = 1.3; // distance to an image plane one picture-height tall

// Layer 0: the board; layer 1: the name, flat and face-on, later set in perspective over the
// board picture; layer 2: the floating balls, laid over the name.
#ifndef (Layer) #declare Layer = 0; #end

#if (Layer = 1)
camera {
  orthographic
  location <0, 0, -10>
  direction z
  right x * 886 / 300
  up y
}
#else
camera {
  perspective
  location <0, 0, 0>
  direction <0, 0, Focal>
  right x * ImageW / ImageH
  up y
}
#end

background { color rgbt <0, 0, 0, (Layer = 0 ? 0 : 1)> }

// Key light high above the far left, so the hollows' far walls fall into shade and their near
// walls catch the light; weak fills from the viewer's side.
light_source {
  <-7, 22, 17>
  color rgb <1.0, 0.96, 0.9> * 1.45
  area_light <2.5, 0, 0>, <0, 2.5, 0>, 5, 5
  adaptive 1
  circular
  orient
}
// Seen only in the gold's reflections: a warm sky above, dark ground below.
sphere {
  0, 100
  pigment { gradient y color_map { [0.0 color rgb 0.02] [0.5 color rgb <0.25, 0.2, 0.12>] [0.55 color rgb <1.4, 1.2, 0.8>] [1.0 color rgb <0.8, 0.85, 0.9>] } scale 200 translate -100 * y }
  finish { ambient 0 diffuse 0 emission 1 }
  hollow
  no_image
  no_shadow
}
light_source { <10, 6, -6> color rgb <0.75, 0.75, 0.8> * 0.35 shadowless }
light_source { <-8, 9, -6> color rgb <1.0, 0.95, 0.85> * 0.45 shadowless }

// Screen position of a point in camera space, for placing things by their picture position.
#macro ScreenPoint(P)
  <ImageW / 2 + P.x / P.z * Focal * ImageH, ImageH / 2 - P.y / P.z * Focal * ImageH>
#end
// Camera-space point that lands on picture pixel (px, py) at depth z.
#macro AtPixel(PX, PY, Depth)
  <(PX - ImageW / 2) * Depth / (Focal * ImageH), (ImageH / 2 - PY) * Depth / (Focal * ImageH), Depth>
#end

// ---- Board: 10 units square, top of the field at y = 0, hollows at a pitch of 1.9 ----------
#declare Pitch = 1.9;
#declare BowlRadius = 1.0;
#declare BowlCentreHeight = 0.52;
#declare BallRadius = 0.6;
#declare BallHeight = BowlCentreHeight - (BowlRadius - BallRadius);

#declare WoodTexture = texture {
  pigment {
    wood
    turbulence 0.045
    octaves 4
    color_map {
      [0.00 color srgb <0.84, 0.32, 0.09>]
      [0.40 color srgb <0.92, 0.38, 0.12>]
      [0.60 color srgb <0.95, 0.41, 0.14>]
      [0.85 color srgb <0.86, 0.33, 0.10>]
      [1.00 color srgb <0.76, 0.27, 0.07>]
    }
    scale <0.05, 0.05, 1> // rings around z: fine grain running along the board's columns
    translate <0, -12, 0>  // ring centres far below the top, so the grain lines run straight
  }
  normal { wood 0.04 turbulence 0.045 scale <0.05, 0.05, 1> translate <0, -12, 0> }
  finish { ambient 0 diffuse 0.8 specular 0.3 roughness 0.015 }
}

#declare GoldTexture = texture {
  pigment { color srgb <0.66, 0.55, 0.10> }
  finish {
    ambient 0 diffuse 0.5 brilliance 1.5
    specular 0.9 roughness 0.01 metallic
    reflection { 0.4 metallic }
  }
}

#declare Field = difference {
  box { <-4.95, -0.7, -4.95>, <4.95, 0, 4.95> }
  #for (c, 0, 4)
    #for (r, 0, 4)
      sphere { <(c - 2) * Pitch, BowlCentreHeight, (2 - r) * Pitch>, BowlRadius }
    #end
  #end
  texture { WoodTexture }
}

#declare Frame = difference {
  superellipsoid { <0.08, 0.08> scale <5.35, 0.42, 5.35> translate <0, -0.28, 0> }
  box { <-4.95, -1, -4.95>, <4.95, 1, 4.95> }
  texture { GoldTexture }
}

#declare Board = union {
  object { Field }
  object { Frame }
  box { <-4.96, -0.75, -4.96>, <4.96, -0.69, 4.96> pigment { color rgb 0.05 } }
}

// ---- Balls ---------------------------------------------------------------------------------
#declare BallFinish = finish {
  ambient 0 diffuse 0.75 specular 0.9 roughness 0.003 reflection { 0.0, 0.06 }
}
#macro PlainBall(Colour)
  sphere { 0, 1 texture { pigment { color rgb Colour } finish { BallFinish } } }
#end
#macro GrainBall(Dark, Light)
  sphere { 0, 1
    texture {
      pigment {
        wood turbulence 0.06 octaves 3
        color_map { [0.0 color rgb Dark] [0.5 color rgb Light] [1.0 color rgb Dark] }
        scale 0.35 rotate <0, 90, 0> // rings around x: streaks running across the ball
      }
      finish { BallFinish }
    }
  }
#end

#declare Green = srgb <0.055, 0.58, 0.06>;
#declare Red = srgb <0.79, 0.0, 0.0>;

// The board's place in front of the camera: turned to show its left side, tilted away.
#ifndef (BoardTurn) #declare BoardTurn = -15; #end
#ifndef (BoardTilt) #declare BoardTilt = 21; #end
#ifndef (BoardOffset) #declare BoardOffset = <0.45, -2.05, 14.5>; #end
#declare GreenColumn = 1;
#declare GreenRow = 1;
#declare RedColumn = 1;
#declare RedRow = 4;
#declare BoardPlace = transform {
  rotate y * BoardTurn
  rotate x * -BoardTilt
  translate BoardOffset
}
#macro Hollow(c, r)
  <(c - 2) * Pitch, BallHeight, (2 - r) * Pitch>
#end

#if (Layer = 0)
union {
  object { Board }
  object { PlainBall(Green) scale BallRadius translate Hollow(GreenColumn, GreenRow) }
  object { PlainBall(Red) scale BallRadius translate Hollow(RedColumn, RedRow) }
  transform { BoardPlace }
}
#end

// ---- Balls floating at the upper left, placed by picture position and size -----------------
#macro FloatingBall(Ball, PX, PY, Across, Depth)
  object { Ball scale Across / 2 * Depth / (Focal * ImageH) translate AtPixel(PX, PY, Depth) }
#end
#if (Layer = 2)
FloatingBall(GrainBall(srgb <0.10, 0.30, 0.48>, srgb <0.40, 0.68, 0.90>), 30, 55, 19, 9)
FloatingBall(GrainBall(srgb <0.62, 0.46, 0.22>, srgb <0.88, 0.74, 0.48>), 65, 87, 23, 8)
FloatingBall(PlainBall(Green), 131, 80, 21, 8.5)
#end

// ---- The name, a golden relief receding towards the upper right ---------------------------
#declare Lettering = height_field {
  png "lettering.png"
  smooth
  water_level 0.01
  translate <-0.5, 0, -0.5>
  scale <886 / 300, 0.08, 1>
  texture {
    pigment { color srgb <0.80, 0.66, 0.12> }
    finish {
      ambient 0 diffuse 0.55 brilliance 1.5
      specular 0.9 roughness 0.02 metallic
      reflection { 0.45 metallic }
    }
  }
}
#if (Layer = 1)
object {
  Lettering
  rotate x * -90 // relief towards the camera, top of the image up
  scale <1, 1, 1>
}
#end

#ifdef (ShowMarks)
  #declare G = vtransform(Hollow(GreenColumn, GreenRow), BoardPlace);
  #declare R = vtransform(Hollow(RedColumn, RedRow), BoardPlace);
  #debug concat("green at ", vstr(2, ScreenPoint(G), ",", 0, 1), "  red at ", vstr(2, ScreenPoint(R), ",", 0, 1), "\n")
#end
