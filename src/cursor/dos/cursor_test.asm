; A DOS program that shows one mouse cursor on the PC's own mouse driver, in each screen mode
; in turn. qvcursor writes it with the cursor's record patched in at `record`:
;   qvcursor convert ARROW.M ARROW.COM
; Run without arguments it shows text mode 03h (with the driver's text pointer), then the
; graphics modes 04h, 06h, 0Dh, 0Eh, 10h, 12h and 13h, each with colour bars and a status line:
; the mode, the pointer's position as the driver reports it and the hot spot. Space or Enter
; goes on to the next mode, Esc leaves; the text mode is put back in either case.
;
; Arguments, all optional: [/D] [MODE [X Y]]
;   MODE  one mode only, in hexadecimal (12 is mode 12h)
;   X Y   the pointer placed there first (the driver's coordinates, in decimal)
;   /D    no key wait: the screen around the pointer is read with the pointer shown and again
;         with it hidden and written to QVDUMP.BIN, for tests to compare (see dump_screen).
;
; Assemble: nasm -f bin -o CURTEST.COM cursor_test.asm

        cpu     8086
        org     100h

start:  jmp     short main
signature:
        db      'QVCURSOR'
; The cursor record: hot spot x and y, 16 words of screen mask, 16 of cursor mask.
record:
hot_x:  dw      0
hot_y:  dw      0
masks:  times 16 dw 0FFFFh
        times 16 dw 0
; qvcursor patches the record at offset 10 and knows the program by its first 10 bytes: an
; error here if the record ever moves.
        times 78 - ($ - $$) db 0
        times ($ - $$) - 78 db 0

main:   cld
        call    parse_arguments
        call    check_driver
        jc      .leave
        mov     si, modes
        cmp     byte [only_mode], 0FFh
        je      .next
        call    find_mode
        jc      .unknown
.next:  call    show_mode
        cmp     byte [left], 1
        je      .restore
        cmp     byte [only_mode], 0FFh
        jne     .restore
        add     si, mode_size
        cmp     si, modes_end
        jb      .next
.restore:
        mov     ax, 0003h
        int     10h
        mov     ax, 0
        int     33h
        jmp     short .leave
.unknown:
        mov     dx, unknown_mode_text
        mov     ah, 09h
        int     21h
.leave: mov     ax, 4C00h
        int     21h

; The mode table: BIOS mode, the shift from the driver's x to a pixel, width, height, the
; colour mask and the step of the bars' colours.
mode_size equ 8
modes:  db      03h, 0
        dw      80, 25
        db      0Fh, 1
        db      04h, 1
        dw      320, 200
        db      03h, 1
        db      06h, 0
        dw      640, 200
        db      01h, 1
        db      0Dh, 1
        dw      320, 200
        db      0Fh, 1
        db      0Eh, 0
        dw      640, 200
        db      0Fh, 1
        db      10h, 0
        dw      640, 350
        db      0Fh, 1
        db      12h, 0
        dw      640, 480
        db      0Fh, 1
        db      13h, 1
        dw      320, 200
        db      0FFh, 17
modes_end:

MODE    equ     0
SHIFT   equ     1
WIDTH   equ     2
HEIGHT  equ     4
COLOURS equ     6
STEP    equ     7

; SI = the row of only_mode, carry when there is none.
find_mode:
        mov     si, modes
.look:  mov     al, [si+MODE]
        cmp     al, [only_mode]
        je      .found
        add     si, mode_size
        cmp     si, modes_end
        jb      .look
        stc
        ret
.found: clc
        ret

; The driver's presence: an interrupt vector that leads somewhere, and AX = FFFFh from reset.
check_driver:
        mov     ax, 3533h
        int     21h
        mov     ax, es
        or      ax, bx
        jz      .none
        cmp     byte [es:bx], 0CFh      ; IRET: a vector that leads nowhere
        je      .none
        push    ds
        pop     es
        mov     ax, 0
        int     33h
        cmp     ax, 0FFFFh
        jne     .none
        clc
        ret
.none:  push    ds
        pop     es
        mov     dx, no_driver_text
        mov     ah, 09h
        int     21h
        stc
        ret

; One mode of the table at SI: set it, draw, give the driver the cursor, show it and wait.
show_mode:
        mov     ah, 00h
        mov     al, [si+MODE]
        int     10h
        mov     ah, 0Fh
        int     10h
        cmp     al, [si+MODE]
        jne     .done                   ; the adapter lacks the mode
        call    draw_bars
        call    write_help
        mov     ax, 0                   ; the driver learns the new mode
        int     33h
        call    define_cursor
        cmp     byte [placed], 1
        jne     .show
        mov     ax, 0004h
        mov     cx, [place_x]
        mov     dx, [place_y]
        int     33h
.show:  mov     ax, 0001h
        int     33h
        cmp     byte [dumping], 1
        jne     .wait
        call    dump_screen
        mov     byte [left], 1
        jmp     short .done
.wait:  mov     word [last_x], 0FFFFh
        call    wait_for_key
.done:  ret

define_cursor:
        cmp     byte [si+MODE], 03h
        je      .text
        mov     ax, 0009h
        mov     bx, [hot_x]
        mov     cx, [hot_y]
        mov     dx, masks
        int     33h
        ret
.text:  mov     ax, 000Ah               ; the software text pointer: AND, then XOR the cell
        mov     bx, 0
        mov     cx, 77FFh
        mov     dx, 7700h
        int     33h
        ret

; Until Space or Enter (next mode) or Esc (leave): the status line follows the pointer.
wait_for_key:
.poll:  mov     ax, 0003h
        int     33h
        cmp     cx, [last_x]
        jne     .moved
        cmp     dx, [last_y]
        je      .key
.moved: mov     [last_x], cx
        mov     [last_y], dx
        call    write_status
.key:   mov     ah, 01h
        int     16h
        jz      .poll
        mov     ah, 00h
        int     16h
        cmp     al, ' '
        je      .next
        cmp     al, 0Dh
        je      .next
        cmp     al, 1Bh
        jne     .poll
        mov     byte [left], 1
.next:  ret

; Sixteen bars of the mode's colours, 96 rows high below the text lines.
BARS_TOP    equ 40
BARS_HEIGHT equ 96
draw_bars:
        cmp     byte [si+MODE], 03h
        je      text_bars
        mov     dx, BARS_TOP
.row:   mov     cx, 0
.pixel: mov     ax, cx                  ; the bar: x * 16 / width
        push    dx
        mov     bx, 16
        mul     bx
        div     word [si+WIDTH]
        mul     byte [si+STEP]
        and     al, [si+COLOURS]
        pop     dx
        mov     ah, 0Ch
        mov     bh, 0
        int     10h
        inc     cx
        cmp     cx, [si+WIDTH]
        jb      .pixel
        inc     dx
        cmp     dx, BARS_TOP + BARS_HEIGHT
        jb      .row
        ret

; In text mode the bars are cells of every background colour, rows 5 to 12 (the attribute's
; top bit a bright background, not blinking).
text_bars:
        mov     ax, 1003h
        mov     bl, 0
        int     10h
        mov     dh, 5
.row:   mov     dl, 0
        mov     bl, 0
.bar:   mov     ah, 02h
        mov     bh, 0
        int     10h
        push    bx
        mov     cl, 4
        shl     bl, cl
        or      bl, 0Fh
        mov     ax, 09B1h               ; a shaded block in white on the bar's colour
        mov     bh, 0
        mov     cx, 5
        int     10h
        pop     bx
        add     dl, 5
        inc     bl
        cmp     bl, 16
        jb      .bar
        inc     dh
        cmp     dh, 13
        jb      .row
        ret

write_help:
        mov     dx, 0100h
        call    move_to
        mov     bx, help_text
        jmp     write_text

; Row 0: "Mode 12h x 320 y 240 hot 0,0", written with the pointer hidden, as drivers ask.
write_status:
        mov     ax, 0002h
        int     33h
        mov     dx, 0
        call    move_to
        mov     bx, mode_text
        call    write_text
        mov     al, [si+MODE]
        call    write_hex_byte
        mov     bx, x_text
        call    write_text
        mov     ax, [last_x]
        call    write_number
        mov     bx, y_text
        call    write_text
        mov     ax, [last_y]
        call    write_number
        mov     bx, hot_text
        call    write_text
        mov     ax, [hot_x]
        call    write_number
        mov     al, ','
        call    write_char
        mov     ax, [hot_y]
        call    write_number
        mov     bx, blank_text
        call    write_text
        mov     ax, 0001h
        int     33h
        ret

move_to:
        mov     ah, 02h
        mov     bh, 0
        int     10h
        ret

; The text at BX, ending in 0, through the BIOS.
write_text:
        mov     al, [bx]
        or      al, al
        jz      .done
        call    write_char
        inc     bx
        jmp     short write_text
.done:  ret

write_char:
        push    bx
        mov     ah, 0Eh
        mov     bx, 000Fh
        int     10h
        pop     bx
        ret

write_hex_byte:
        push    ax
        mov     cl, 4
        shr     al, cl
        call    .digit
        pop     ax
        and     al, 0Fh
.digit: add     al, '0'
        cmp     al, '9'
        jbe     .out
        add     al, 'A' - '9' - 1
.out:   jmp     write_char

; AX as a signed decimal number.
write_number:
        or      ax, ax
        jns     .positive
        push    ax
        mov     al, '-'
        call    write_char
        pop     ax
        neg     ax
.positive:
        mov     cx, 0
        mov     bx, 10
.divide:
        mov     dx, 0
        div     bx
        push    dx
        inc     cx
        or      ax, ax
        jnz     .divide
.write: pop     ax
        add     al, '0'
        call    write_char
        loop    .write
        ret

%include "cursor_test_dump.inc"
%include "cursor_test_arguments.inc"

no_driver_text:     db 'no mouse driver', 13, 10, '$'
unknown_mode_text:  db 'modes: 3, 4, 6, D, E, 10, 12, 13', 13, 10, '$'
help_text:          db 'Space/Enter: next mode  Esc: leave', 0
mode_text:          db 'Mode ', 0
x_text:             db 'h x ', 0
y_text:             db ' y ', 0
hot_text:           db ' hot ', 0
blank_text:         db '    ', 0
dump_name:          db 'QVDUMP.BIN', 0

only_mode:  db      0FFh
dumping:    db      0
placed:     db      0
left:       db      0
place_x:    dw      0
place_y:    dw      0
last_x:     dw      0
last_y:     dw      0

        section .bss
dump_header:    resw    8
dump_with:      resb    4096
dump_without:   resb    4096
