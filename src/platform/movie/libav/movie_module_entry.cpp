// The movie module's one exported symbol: its table of functions over LibavMovie.
#include <new>

#include "platform/movie/libav/libav_movie.h"
#include "platform/movie/movie_module.h"

// The handle that the program holds; the C++ class stays behind it.
struct QmMovie {
    platform::LibavMovie movie;
};

namespace {

// `result` is written on success and failure alike, `info` only on success. The source is handed
// over: if the movie cannot be allocated or opened, it is destroyed here, and a file it holds is
// closed with it.
QmMovie* Open(std::unique_ptr<platform::MovieByteSource> source, uint32_t soundRate,
              QmMovieSoundSink sink, void* sinkContext, QmMovieInfo* info, int32_t* result) {
    auto* movie = new (std::nothrow) QmMovie;
    QmMovieInfo opened{};
    const int32_t answer =
        !movie ? kMovieModuleBroken
               : movie->movie.Open(std::move(source), soundRate, sink, sinkContext, opened);
    *result = answer;
    if (answer != kMovieModuleOpened) {
        delete movie;
        return nullptr;
    }
    *info = opened;
    return movie;
}

// The file belongs to the movie from here on, so the caller must not close it, even after a failed
// opening.
QmMovie* OpenFile(std::FILE* file, uint32_t soundRate, QmMovieSoundSink sink, void* sinkContext,
                  QmMovieInfo* info, int32_t* result) {
    return Open(platform::MovieByteSource::FromFile(file), soundRate, sink, sinkContext, info,
                result);
}

// The bytes are not copied and must stay in place until Close.
QmMovie* OpenBytes(const uint8_t* bytes, size_t size, uint32_t soundRate, QmMovieSoundSink sink,
                   void* sinkContext, QmMovieInfo* info, int32_t* result) {
    return Open(platform::MovieByteSource::FromBytes({bytes, size}), soundRate, sink, sinkContext,
                info, result);
}

// `ms` is written only when the answer is kMovieModuleTimedPicture.
int32_t DecodePicture(QmMovie* movie, int64_t* ms) {
    return movie->movie.DecodePicture(*ms);
}

void CurrentPicture(const QmMovie* movie, QmMoviePicture* picture) {
    *picture = movie->movie.Picture();
}

void Close(QmMovie* movie) {
    delete movie;
}

constexpr QmMovieModuleTable kTable{kMovieModuleVersion, OpenFile,       OpenBytes,
                                    DecodePicture,       CurrentPicture, Close};

}  // namespace

// The table is a constant, so the pointer holds as long as the module stays loaded.
extern "C" __attribute__((visibility("default"))) const QmMovieModuleTable* QmMovieModule() {
    return &kTable;
}
