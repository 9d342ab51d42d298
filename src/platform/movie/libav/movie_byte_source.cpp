/*
 * Feeds libavformat from an open file or a span in memory through a custom reading context. Attach
 * installs the context, whose callbacks receive the source as their opaque pointer and lead to
 * Read and Seek. A file keeps its own position, while the span's is kept in position_. The source
 * must stay at the same address while the context is in use.
 */
#include "platform/movie/libav/movie_byte_source.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int kIoBufferBytes = 32768;

int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

}  // namespace

std::unique_ptr<MovieByteSource> MovieByteSource::FromFile(std::FILE* file) {
    std::unique_ptr<MovieByteSource> source(new MovieByteSource());
    source->file_ = file;
    return source;
}

std::unique_ptr<MovieByteSource> MovieByteSource::FromBytes(std::span<const uint8_t> bytes) {
    std::unique_ptr<MovieByteSource> source(new MovieByteSource());
    source->bytes_ = bytes;
    return source;
}

// The buffer is freed through the context because libavformat may have replaced the one given to
// it in Attach.
MovieByteSource::~MovieByteSource() {
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
    if (file_) {
        std::fclose(file_);
    }
}

bool MovieByteSource::Attach(AVFormatContext* format) {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (!buffer) {
        return false;
    }
    // Once this succeeds the buffer belongs to the context; only on failure is it freed by hand.
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, this, &ReadPacket, nullptr, &SeekTo);
    if (!io_) {
        av_free(buffer);
        return false;
    }
    format->pb = io_;
    // The flag marks the reading context as the caller's, so closing the format leaves it for the
    // destructor to free.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = &RefuseNestedOpen;
    return true;
}

int MovieByteSource::Read(uint8_t* to, int size) {
    if (file_) {
        const size_t n = std::fread(to, 1, static_cast<size_t>(size), file_);
        // Nothing read is reported as the end of the data, since a read callback should not return
        // 0; a read error gives the same answer.
        return n == 0 ? AVERROR_EOF : static_cast<int>(n);
    }
    const int64_t left = static_cast<int64_t>(bytes_.size()) - position_;
    if (left <= 0) {
        return AVERROR_EOF;
    }
    const auto n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(to, bytes_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

// A file is measured by going to its end and back, so the reader's place is kept.
int64_t MovieByteSource::Size() {
    if (!file_) {
        return static_cast<int64_t>(bytes_.size());
    }
    const long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) {
        return -1;
    }
    const long size = std::ftell(file_);
    std::fseek(file_, here, SEEK_SET);
    return size;
}

int64_t MovieByteSource::Seek(int64_t offset, int whence) {
    // This asks for the size and moves nothing.
    if (whence == AVSEEK_SIZE) {
        return Size();
    }
    whence &= ~AVSEEK_FORCE;
    if (file_) {
        if (std::fseek(file_, static_cast<long>(offset), whence) != 0) {
            return -1;
        }
        return std::ftell(file_);
    }
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = position_;
    } else if (whence == SEEK_END) {
        base = static_cast<int64_t>(bytes_.size());
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // The first test prevents overflow in the sum. Going beyond the end is allowed, and Read then
    // reports the end.
    if (offset > INT64_MAX - base || base + offset < 0) {
        return -1;
    }
    position_ = base + offset;
    return position_;
}

int MovieByteSource::ReadPacket(void* opaque, uint8_t* to, int size) {
    return static_cast<MovieByteSource*>(opaque)->Read(to, size);
}

int64_t MovieByteSource::SeekTo(void* opaque, int64_t offset, int whence) {
    return static_cast<MovieByteSource*>(opaque)->Seek(offset, whence);
}

}  // namespace platform
