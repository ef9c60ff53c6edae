"""The bytes a host must receive for an upload over the line (ESC F U size
SUB): the file in blocks of size, each ended by SOH but the last, ended by
STX; SOH and STX in the file sent as 0x00; the last block padded with 0x00,
but a file shorter than one block sent as it is."""
SOH, STX = b"\x01", b"\x02"


def upload_blocks(data, size):
    """The blocks in order, each with the byte that ends it."""
    clean = data.replace(SOH, b"\0").replace(STX, b"\0")
    if len(data) < size:
        return [clean + STX]
    blocks = len(data) // size + 1
    padded = clean + b"\0" * (blocks * size - len(clean))
    return [padded[i * size:(i + 1) * size] + (SOH if i < blocks - 1 else STX) for i in range(blocks)]
