// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: writes a C++ source that holds palette pictures as arrays, so
// that the program shows them without decoding a PNG file at run time.
//
// Usage: quendrel_embed_pictures OUTPUT.cpp NAME=PICTURE.png...
//
// Each picture must be a palette picture (256 colours at most); it is written
// as its colour table (ARGB, as QRgb) and one byte per pixel, under NAME, in
// the table that embedded_pictures.h declares. Ends with status 1 and a
// message when a picture cannot be read or has no palette.
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::string name;
    QImage image;
};

bool readPicture(const char* argument, Picture& picture)
{
    const std::string pair = argument;
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0) {
        std::fprintf(stderr, "quendrel_embed_pictures: '%s' is not NAME=FILE\n", argument);
        return false;
    }
    picture.name = pair.substr(0, equals);
    const QString file = QString::fromStdString(pair.substr(equals + 1));
    QImageReader reader(file, "png");
    picture.image = reader.read();
    if (picture.image.isNull()) {
        std::fprintf(stderr, "quendrel_embed_pictures: cannot read %s: %s\n", qPrintable(file),
                     qPrintable(reader.errorString()));
        return false;
    }
    if (picture.image.format() != QImage::Format_Indexed8 || picture.image.colorCount() > 256) {
        std::fprintf(stderr, "quendrel_embed_pictures: %s is not a palette picture\n", qPrintable(file));
        return false;
    }
    return true;
}

void writePicture(std::FILE* out, const Picture& picture, std::size_t index)
{
    const QImage& image = picture.image;
    std::fprintf(out, "const std::uint32_t colours%zu[] = {", index);
    const QList<QRgb> colours = image.colorTable();
    for (qsizetype i = 0; i < colours.size(); ++i)
        std::fprintf(out, "%s0x%08x,", i % 8 == 0 ? "\n    " : " ", static_cast<unsigned>(colours[i]));
    std::fprintf(out, "};\nconst unsigned char pixels%zu[] = {", index);
    int written = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x, ++written)
            std::fprintf(out, "%s%u,", written % 24 == 0 ? "\n    " : "", static_cast<unsigned>(row[x]));
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: quendrel_embed_pictures OUTPUT.cpp NAME=PICTURE.png...\n");
        return 1;
    }
    std::vector<Picture> pictures(static_cast<std::size_t>(argc - 2));
    for (int i = 2; i < argc; ++i) {
        if (!readPicture(argv[i], pictures[static_cast<std::size_t>(i - 2)]))
            return 1;
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by quendrel_embed_pictures from the PNG pictures. Do not edit.\n"
                      "#include \"embedded_pictures.h\"\n\n"
                      "namespace quendrel {\n\nnamespace {\n\n");
    for (std::size_t i = 0; i < pictures.size(); ++i)
        writePicture(out, pictures[i], i);
    std::fprintf(out, "}  // namespace\n\nconst EmbeddedPicture kEmbeddedPictures[] = {\n");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage& image = pictures[i].image;
        std::fprintf(out, "    {\"%s\", %d, %d, colours%zu, %lld, pixels%zu},\n", pictures[i].name.c_str(),
                     image.width(), image.height(), i, static_cast<long long>(image.colorCount()), i);
    }
    std::fprintf(out, "};\nconst std::size_t kEmbeddedPictureCount = %zu;\n\n}  // namespace quendrel\n",
                 pictures.size());
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "quendrel_embed_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
