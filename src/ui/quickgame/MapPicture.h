// The quick game's picture of a map: its outline from above (ui-free in
// maps/BspOutline) painted into an image, floors darker the lower they
// lie, with the deathmatch starts, the CTF bases and the flags marked.
// Pictures are made off the interface thread and kept per map file.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "maps/BspOutline.h"
#include "maps/MapFinder.h"

// The outline painted to fit a square of `side` pixels, north up.
QImage paintMapOutline(const yirl::MapOutline& outline, int side);

// What a picture is kept under: the file, the map's place in it and the
// file's last change, so a replaced pak is drawn again.
QString mapPictureKey(const yirl::MapFile& file);

// The kept picture of the map, if it was made before.
std::optional<QImage> keptMapPicture(const QString& key);
void keepMapPicture(const QString& key, const QImage& picture);

// Reads and paints the map (for a thread of the pool); a null image when
// the map cannot be read or shows no floor.
QImage makeMapPicture(const yirl::MapFile& file, int side);
