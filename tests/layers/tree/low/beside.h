// beside c.h
