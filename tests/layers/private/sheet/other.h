// beside the page, for other.cpp
