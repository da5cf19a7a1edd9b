/*
 * Uploads a picture with its mip chain and deletes it with the object; Bind acts on whichever
 * texture unit is active, so the caller selects that first.
 */
#include "render/ModelTexture.h"

#include "render/OpenGl.h"

#include "platform/services/Model.h"

namespace ashfront {

ModelTexture::ModelTexture(int width, int height, const std::uint8_t* rgba) : bytes_(Model::PictureBytesWithMips(width, height)) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Must follow the upload of level 0, which it shrinks from; the mipmapped minifying filter
    // needs the complete chain to sample.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

ModelTexture::~ModelTexture() { glDeleteTextures(1, &id_); }

void ModelTexture::Bind() const { glBindTexture(GL_TEXTURE_2D, id_); }

}  // namespace ashfront
