#pragma once
// Included first by every header under kit/internal and kit/backend: they are the kit's own.
// The kit builds with KIT_INTERNAL, and so do the test and benchmark programs that link
// kit_internal; anything else reaches the kit through its interface headers only.
#ifndef KIT_INTERNAL
#error "kit/internal and kit/backend headers are the kit's own: include the kit's interface headers instead"
#endif
