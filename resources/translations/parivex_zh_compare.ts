<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CmpareMode</name>
    <message>
        <source>File Compare Finished !</source>
        <translation>文件对比完成！</translation>
    </message>
    <message>
        <source>BigFile Compare, left linenum %1 , right lineNum %2, Please Waiting !</source>
        <translation>大文件对比，左边行数 %1，右边行数 %2，请等待！</translation>
    </message>
    <message>
        <source>Can not read file %1 !</source>
        <translation>无法读取文件 %1 ！</translation>
    </message>
    <message>
        <source>Error : Max Bin File Size is 10M ! Exceeding file size !</source>
        <translation>错误：二进制文件最大为 10M ！文件大小超出！</translation>
    </message>
    <message>
        <source>Compare range error: start positions must not be negative and lengths at least 1 !</source>
        <translation>对比范围错误：起始位置不能为负数，长度至少为 1 ！</translation>
    </message>
    <message>
        <source>File Start Pos Exceeding File Size !</source>
        <translation>文件起始位置超出文件大小！</translation>
    </message>
</context>
<context>
    <name>CompareDirs</name>
    <message>
        <source>Dir compare is not available yet</source>
        <translation>目录对比尚不可用</translation>
    </message>
</context>
<context>
    <name>CompareHexWin</name>
    <message>
        <source>Bin compare is not available yet</source>
        <translation>二进制对比尚不可用</translation>
    </message>
</context>
<context>
    <name>HexByteWriter</name>
    <message>
        <source>%1 ended before its last byte was read</source>
        <translation>%1 在读到最后一个字节之前就结束了</translation>
    </message>
</context>
<context>
    <name>HexComplexModifyEdit</name>
    <message>
        <source>HexComplexModifyEdit</source>
        <translation>十六进制复杂修改</translation>
    </message>
    <message>
        <source>Src Hex Value</source>
        <translation>原十六进制值</translation>
    </message>
    <message>
        <source>Modify Hex Value</source>
        <translation>修改后的十六进制值</translation>
    </message>
    <message>
        <source>It is recommended to backup the original files in advance. If the file is less than 5MB, write it directly to the file. Files exceeding 5MB may need to be saved as a new file after modification.Once modified, it cannot be cancelled!</source>
        <translation>建议提前备份原文件。小于 5MB 的文件直接写入文件；超过 5MB 的文件修改后可能需要另存为新文件。一旦修改，不能撤销！</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>HexEdit</name>
    <message>
        <source>Error: Please select text first !</source>
        <translation>错误：请先选择文本！</translation>
    </message>
    <message>
        <source>Error: Column editing mode is not supported !</source>
        <translation>错误：不支持列编辑模式！</translation>
    </message>
    <message>
        <source>Error: modify len error !</source>
        <translation>错误：修改长度错误！</translation>
    </message>
    <message>
        <source>Error: open file %1 to modify failed !</source>
        <translation>错误：打开文件 %1 进行修改失败！</translation>
    </message>
    <message>
        <source>Error: the file %1 was changed on disk, nothing was written !</source>
        <translation>错误：文件 %1 在磁盘上已被修改，未写入任何内容！</translation>
    </message>
    <message>
        <source>Error:create temp file %1 to write failed !</source>
        <translation>错误：创建临时文件 %1 写入失败！</translation>
    </message>
    <message>
        <source>Error: %1 is the file being edited, choose another file !</source>
        <translation>错误：%1 是正在编辑的文件，请选择其他文件！</translation>
    </message>
    <message>
        <source>Modify Finish</source>
        <translation>修改完成</translation>
    </message>
    <message>
        <source>The modified file is %1</source>
        <translation>修改后的文件是 %1</translation>
    </message>
    <message>
        <source>Error: modify file %1 failed: %2 !</source>
        <translation>错误：修改文件 %1 失败：%2 ！</translation>
    </message>
    <message>
        <source>Save Modifyed File &apos;%1&apos; As New</source>
        <translation>将修改后的文件 &apos;%1&apos; 另存为新文件</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>Now save modfiy to file %1, please wait ...</source>
        <translation>正在将修改保存到文件 %1，请稍候 ...</translation>
    </message>
</context>
<context>
    <name>HexFileGoto</name>
    <message>
        <source>HexFileGoto</source>
        <translation>十六进制文件跳转</translation>
    </message>
    <message>
        <source>Addr</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Dec Addr</source>
        <translation>十进制地址</translation>
    </message>
    <message>
        <source>Hex Addr</source>
        <translation>十六进制地址</translation>
    </message>
    <message>
        <source>Go to</source>
        <translation>转到</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Dec : %1 
Hex : 0x%2 </source>
        <translation>十进制：%1 
十六进制：0x%2 </translation>
    </message>
    <message>
        <source>Dec : error 
Hex : error </source>
        <translation>十进制：错误 
十六进制：错误 </translation>
    </message>
</context>
<context>
    <name>HexFindData</name>
    <message>
        <source>find in hex file ,please wait ...</source>
        <translation>正在十六进制文件中查找，请稍候 ...</translation>
    </message>
</context>
<context>
    <name>HexFindWin</name>
    <message>
        <source>max 128 chars, cut !</source>
        <translation>最多 128 个字节，已截断！</translation>
    </message>
    <message>
        <source>hex string format error !</source>
        <translation>十六进制字符串格式错误！</translation>
    </message>
    <message>
        <source>No more found Next !</source>
        <translation>向后没有更多匹配！</translation>
    </message>
    <message>
        <source>No more found Prev !</source>
        <translation>向前没有更多匹配！</translation>
    </message>
</context>
<context>
    <name>HexFindWinClass</name>
    <message>
        <source>HexFindWin</source>
        <translation>十六进制查找</translation>
    </message>
    <message>
        <source>Find Hex Bytes:</source>
        <translation>查找十六进制字节：</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Text to Hex:</source>
        <translation>文本转十六进制：</translation>
    </message>
    <message>
        <source>FindNext</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>FindPrev</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>From cursor Pos</source>
        <translation>从光标位置</translation>
    </message>
</context>
<context>
    <name>HexModifyEdit</name>
    <message>
        <source>HexModifyEdit</source>
        <translation>十六进制修改</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Cancle</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Note: Binary files are modified. Once modified, they are written directly to the file.
The undo operation is not supported. Double click on the table item below to begin modifying binary values.</source>
        <translation>注意：正在修改二进制文件。一旦修改，将直接写入文件。
不支持撤销操作。双击下方表格项开始修改二进制值。</translation>
    </message>
    <message>
        <source>Error: Item row %1 column %2 value is inlegal &apos;%3&apos; !</source>
        <translation>错误：第 %1 行第 %2 列的值 &apos;%3&apos; 不合法！</translation>
    </message>
    <message>
        <source>No change, no need to modify !</source>
        <translation>没有变化，无需修改！</translation>
    </message>
</context>
<context>
    <name>HexTextTools</name>
    <message>
        <source>Format Error</source>
        <translation>格式错误</translation>
    </message>
    <message>
        <source>sub string &apos;%1&apos; is invalid, please check !</source>
        <translation>子串 &apos;%1&apos; 无效，请检查！</translation>
    </message>
    <message>
        <source>%1&apos;%2&apos; the char &apos;%2&apos; is invalid, please check !</source>
        <translation>%1&apos;%2&apos; 字符 &apos;%2&apos; 无效，请检查！</translation>
    </message>
</context>
<context>
    <name>HexTextToolsClass</name>
    <message>
        <source>HexTextTools</source>
        <translation>十六进制文本工具</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>十六进制</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>LcsLine</name>
    <message>
        <source>Compare loop %1 times, %2 times left ...</source>
        <translation>对比循环 %1 次，剩余 %2 次 ...</translation>
    </message>
    <message>
        <source>left Big Step %1, dealed %2 Step, compute %3 step, total %4 steps ...</source>
        <translation>剩余大步 %1，已处理 %2 步，计算第 %3 步，共 %4 步 ...</translation>
    </message>
</context>
<context>
    <name>QsciDisplayWindow</name>
    <message>
        <source>Not Find Next!</source>
        <translation>向后未找到！</translation>
    </message>
    <message>
        <source>Not Find Prev!</source>
        <translation>向前未找到！</translation>
    </message>
    <message>
        <source>Not Find</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>Save As ...</source>
        <translation>另存为 ...</translation>
    </message>
    <message>
        <source>Show File in Explorer</source>
        <translation>在文件管理器中显示文件</translation>
    </message>
    <message>
        <source>Find Text</source>
        <translation>查找文本</translation>
    </message>
    <message>
        <source>pull open</source>
        <translation>拉开</translation>
    </message>
    <message>
        <source>Copy (without formatting)</source>
        <translation>复制（不带格式）</translation>
    </message>
</context>
<context>
    <name>ScintillaHexEditView</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Complex Modify</source>
        <translation>复杂修改</translation>
    </message>
    <message>
        <source>hex finds</source>
        <translation>十六进制查找</translation>
    </message>
    <message>
        <source>hex tools</source>
        <translation>十六进制工具</translation>
    </message>
</context>
<context>
    <name>TextFind</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Find Prev</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>Find Text</source>
        <translation>查找文本</translation>
    </message>
    <message>
        <source>Find Options</source>
        <translation>查找选项</translation>
    </message>
    <message>
        <source>TextFind</source>
        <translation>文本查找</translation>
    </message>
</context>
</TS>
