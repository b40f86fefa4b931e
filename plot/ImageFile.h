#pragma once
// The picture of a plot as a file: BMP, JPEG (baseline, 24-bit colour, quality 90) or PNG;
// the vector form (SVG) is drawn by the plot itself. Encoding gives the file's bytes; writing
// them is a separate step.
#include <QByteArray>
#include <QChar>
#include <QImage>
#include <QString>
#include <cstdint>

enum class ImageType : uint8_t { Bmp, Jpeg, Png, Svg };

// ".bmp", ".jpg", ".png" or ".svg".
QString ImageTypeExtension(ImageType type);
// The folder and the name without its extension, then the type's extension; empty when no
// name is left (".jpg").
QString ImageTarget(const QString& fileName, ImageType type);

// Where a plot's bitmap as BMP or JPEG is written for a chosen name: the folder and the name
// without its extension, then ".bmp" or ".jpg"; empty when nothing would be written (no name
// left, or another type).
QString GraphImageTarget(const QString& fileName, ImageType type);

// The JPEG file of a bitmap: baseline, 24-bit colour, quality 90.
bool EncodeJpeg(const QImage& image, QByteArray& out, QString& error);
bool EncodeBmp(const QImage& image, QByteArray& out, QString& error);
bool EncodePng(const QImage& image, QByteArray& out, QString& error);
// The file of a bitmap in that type; false for SVG, which is drawn, not encoded.
bool EncodeImageFile(const QImage& image, ImageType type, QByteArray& out, QString& error);

// Writes the bytes of an image file.
bool WriteImageFile(const QString& target, const QByteArray& bytes, QString& error);

// Encodes and writes the picture to target; a failure is shown in an error box naming target.
// True when the file was written.
bool SaveImageFile(const QImage& image, const QString& target, ImageType type);
// Writes bytes already encoded; a failure is shown in the same error box.
bool SaveEncodedFile(const QByteArray& bytes, const QString& target, const QString& encodeError);
