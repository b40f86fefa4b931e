/*
 * Turns a QImage into the bytes of a picture file and writes them as two separate steps.
 * SaveImageFile runs both: EncodeImageFile picks the encoder, then SaveEncodedFile writes the
 * bytes or shows the error box. JPEG goes straight to libjpeg, while BMP and PNG use Qt's writers.
 * An encoder fails by returning false with a text in error; SaveEncodedFile takes an empty text as
 * leave to write.
 */
#include "plot/ImageFile.h"
#include "model/Modal.h"
#include "io/TextFile.h"

#include <QBuffer>
#include <QCoreApplication>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct JpegErrorTrap {
    // Must stay the first member: JpegErrorExit casts libjpeg's pointer to this field back to the
    // whole struct.
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Text[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr ci)
{
    JpegErrorTrap* e = reinterpret_cast<JpegErrorTrap*>(ci->err);
    (*ci->err->format_message)(ci, e->Text);
    // libjpeg does not expect error_exit to return, so control jumps back to the setjmp in
    // EncodeJpegRaw, which is still on the stack.
    std::longjmp(e->Jump, 1);
}

// Kept free of anything with a destructor: libjpeg reports errors by longjmp.
bool EncodeJpegRaw(const uchar* bits, int w, int h, qsizetype stride, unsigned char** out, unsigned long* size,
                   char* error)
{
    jpeg_compress_struct ci;
    JpegErrorTrap err;
    // The error manager is set before jpeg_create_compress, because creating the compressor can
    // itself report an error.
    ci.err = jpeg_std_error(&err.Pub);
    err.Pub.error_exit = JpegErrorExit;
    err.Text[0] = 0;
    if (setjmp(err.Jump)) {
        jpeg_destroy_compress(&ci);
        std::snprintf(error, JMSG_LENGTH_MAX, "%s", err.Text);
        return false;
    }
    jpeg_create_compress(&ci);
    // With *out null, libjpeg allocates the buffer by malloc and enlarges it as needed; the final
    // pointer and size are stored by jpeg_finish_compress.
    jpeg_mem_dest(&ci, out, size);
    ci.image_width = JDIMENSION(w);
    ci.image_height = JDIMENSION(h);
    ci.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    ci.in_color_space = JCS_EXT_BGRX; // a 32-bit RGB pixel as bytes in memory
#else
    ci.in_color_space = JCS_EXT_XRGB;
#endif
    jpeg_set_defaults(&ci); // sequential (baseline), YCbCr, standard Huffman tables
    // Comes after jpeg_set_defaults, which would reset the quality; TRUE keeps the quantization
    // values within baseline's 8 bits.
    jpeg_set_quality(&ci, 90, TRUE);
    jpeg_start_compress(&ci, TRUE);
    while (ci.next_scanline < ci.image_height) {
        // Rows are found by stride, not by width. libjpeg only reads them, hence the const_cast,
        // and jpeg_write_scanlines advances next_scanline.
        JSAMPROW row = const_cast<JSAMPROW>(bits + qsizetype(ci.next_scanline) * stride);
        jpeg_write_scanlines(&ci, &row, 1);
    }
    jpeg_finish_compress(&ci);
    jpeg_destroy_compress(&ci);
    return true;
}

} // namespace

bool EncodeJpeg(const QImage& image, QByteArray& out, QString& error)
{
    if (image.isNull()) {
        error = QCoreApplication::translate("ImageFile", "пустое изображение");
        return false;
    }
    const QImage src = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    char text[JMSG_LENGTH_MAX] = {};
    const bool ok = EncodeJpegRaw(src.constBits(), src.width(), src.height(), src.bytesPerLine(), &buf, &size, text);
    if (ok)
        out = QByteArray(reinterpret_cast<const char*>(buf), qsizetype(size));
    else
        error = QString::fromLocal8Bit(text);
    // The bytes were copied into out above, so the buffer can go; it came from malloc, hence free
    // and not delete.
    std::free(buf);
    return ok;
}

QString ImageTypeExtension(ImageType type)
{
    switch (type) {
    case ImageType::Bmp: return QStringLiteral(".bmp");
    case ImageType::Jpeg: return QStringLiteral(".jpg");
    case ImageType::Png: return QStringLiteral(".png");
    case ImageType::Svg: return QStringLiteral(".svg");
    }
    return {};
}

// The dot is sought in the name alone, so one in a folder is kept, and only the last extension
// goes: "a.b/plot.v2.png" as Jpeg splits into "a.b/" and "plot.v2" and gives "a.b/plot.v2.jpg".
// Without a slash, lastIndexOf gives -1 and the folder is empty.
QString ImageTarget(const QString& fileName, ImageType type)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QString folder = fileName.left(slash + 1);
    const QString name = fileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    if (stem.isEmpty()) return {};
    return folder + stem + ImageTypeExtension(type);
}

QString GraphImageTarget(const QString& fileName, ImageType type)
{
    switch (type) {
    case ImageType::Bmp:
    case ImageType::Jpeg: return ImageTarget(fileName, type);
    case ImageType::Png:
    case ImageType::Svg: break;
    }
    return {};
}

bool EncodeBmp(const QImage& image, QByteArray& out, QString& error)
{
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    const bool ok = image.save(&buf, "BMP");
    // QImage::save gives no reason, so the format's name stands in; it must not be empty, or
    // SaveEncodedFile would go on to write.
    if (!ok) error = QStringLiteral("BMP");
    return ok;
}

bool EncodePng(const QImage& image, QByteArray& out, QString& error)
{
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    // The bitmap's own pixels: its device pixel ratio is a matter of the screen, not the file.
    QImage plain = image;
    plain.setDevicePixelRatio(1);
    const bool ok = plain.save(&buf, "PNG");
    if (!ok) error = QStringLiteral("PNG");
    return ok;
}

bool EncodeImageFile(const QImage& image, ImageType type, QByteArray& out, QString& error)
{
    switch (type) {
    case ImageType::Jpeg: return EncodeJpeg(image, out, error);
    case ImageType::Png: return EncodePng(image, out, error);
    case ImageType::Bmp: return EncodeBmp(image, out, error);
    case ImageType::Svg: break;
    }
    // Vectors are drawn by the plot itself, never encoded from a bitmap.
    error = QStringLiteral("SVG");
    return false;
}

bool WriteImageFile(const QString& target, const QByteArray& bytes, QString& error)
{
    return WriteFileBytes(target, bytes, error);
}

bool SaveImageFile(const QImage& image, const QString& target, ImageType type)
{
    QByteArray bytes;
    QString error;
    const bool ok = EncodeImageFile(image, type, bytes, error);
    return SaveEncodedFile(ok ? bytes : QByteArray(), target, ok ? QString() : error);
}

bool SaveEncodedFile(const QByteArray& bytes, const QString& target, const QString& encodeError)
{
    QString error = encodeError;
    // An encoding error skips the write, so target is left alone; either failure ends in the same
    // box.
    const bool ok = error.isEmpty() && WriteImageFile(target, bytes, error);
    if (!ok) Modal().Message(MessageKind::Error, FileErrorText(target, error, true), MessageButtons::Ok);
    return ok;
}
