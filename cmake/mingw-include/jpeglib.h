/* The framework includes jpeglib.h inside a namespace of its own, after the
   Windows headers have declared a global `boolean` (unsigned char). libjpeg's
   own header then skips its typedef, and the framework's use of the
   namespace's `boolean` fails. Declaring it here, with the type libjpeg-turbo
   is built with on Windows, gives the namespace its own name for the same type. */
#ifndef NUVELA_JPEGLIB_SHIM_H
#define NUVELA_JPEGLIB_SHIM_H
#ifndef HAVE_BOOLEAN
typedef unsigned char boolean;
#define HAVE_BOOLEAN
#endif
#include_next <jpeglib.h>
#endif
