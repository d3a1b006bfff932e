#include "content/MemIStream.h"

memistream::memistream(RESDATFILE& reader, const AnsiString& name) {
    reader.ReadEntry(reader.FindEntry(name), buffer);
    length = static_cast<std::int32_t>(buffer.size());
    view = std::make_unique<BufferView>(buffer.data(), buffer.data() + buffer.size());
    stream = std::make_unique<std::istream>(view.get());
}

memistream::~memistream() = default;
