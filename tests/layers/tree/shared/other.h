// a header the library does not list
