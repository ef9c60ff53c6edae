/* A curses program for the captures: each step (one key) changes the last
 * column of a row and puts the cursor near it, so that curses moves from the
 * position it knows the terminal has wrapped to (the next row's start) with
 * the cheapest moves it has: home, right, up then right, up. Every row starts
 * with its number in reverse video, so that curses cannot move right by
 * writing those cells again and sends the cursor moves instead. The step
 * after each puts a word at the cursor, which shows where the terminal left
 * it. Built and run only by capture.py. */
#include <curses.h>
#include <stdio.h>

/* The word at the cursor, sent on its own; then the last column of a row is
 * changed and the cursor put at (row, col), sent together. */
static void step(const char* word, int changeRow, int changeCol, const char* text, int row, int col) {
    getch();
    if (word) {
        addstr(word);
        refresh();
    }
    mvaddstr(changeRow, changeCol, text);
    move(row, col);
    refresh();
}

int main(void) {
    char line[81];
    initscr();
    cbreak();
    noecho();
    for (int r = 0; r < 23; ++r) {
        int n = snprintf(line, sizeof line, "%02d", r);
        attron(A_REVERSE);
        mvaddstr(r, 0, line);
        attroff(A_REVERSE);
        for (int c = n; c < 74; ++c) line[c - n] = (char)('a' + (r + c) % 26);
        line[74 - n] = 0;
        mvaddstr(r, n, line);
    }
    mvaddstr(23, 0, "last row");
    move(0, 0);
    refresh();

    step(NULL, 2, 76, "HOME", 0, 0);   /* home */
    step("T", 4, 76, "1234", 5, 2);    /* right twice along the next row */
    step("R", 7, 76, "5678", 7, 2);    /* up, then right */
    step("U", 11, 77, "xyz", 11, 0);   /* up to the row's start */
    step("S", 22, 76, "WXYZ", 22, 1);  /* up from the last data row, then right */
    step("V", 23, 70, "bottom end", 20, 0); /* the bottom-right cell */
    getch();
    endwin();
    return 0;
}
