// the header a header-only library lists
