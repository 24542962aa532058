// One picture file, decoded as a texture decodes it before the upload.
#include "FuzzSupport.h"

#include "graphics/TextureImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string path = ScratchFolder() + "input.png";
  WriteInput(path, data, size);
  TextureImage image;
  image.Load(path, MaxTextureSide());
  return 0;
}
